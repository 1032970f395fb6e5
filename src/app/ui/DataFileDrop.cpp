/*
 * Lets the operator drop one local file on a window and opens it through DataFiles. The
 * constructor turns on drops for the window and filters its events. The filter accepts a drag only
 * when it carries exactly one local file. On the drop it queues the open, so the open runs after
 * the drop event has returned.
 */
#include "app/ui/DataFileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "files/ui/DataFiles.h"

namespace kx4 {

namespace {

// The local file the drag carries, if it carries exactly one.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    const QList<QUrl> urls = mime->urls();
    // Several files, or a URL that is not a local file, give an empty name, and the drag is
    // refused.
    if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
    return urls.first().toLocalFile();
}

}  // namespace

DataFileDrop::DataFileDrop(QWidget& window, DataFiles& dataFiles, QObject* parent)
    : QObject(parent), dataFiles_(dataFiles) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool DataFileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Returning false passes an unsuitable drag on to the window's own handling.
            if (droppedFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString name = droppedFile(drop->mimeData());
            if (name.isEmpty()) return false;
            drop->acceptProposedAction();
            // The name is captured by value because the queued call runs only after this filter
            // has returned.
            QMetaObject::invokeMethod(
                this, [this, name] { dataFiles_.OpenNamedFile(name); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace kx4

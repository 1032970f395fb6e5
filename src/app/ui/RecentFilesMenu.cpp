/*
 * Rebuilds the Recent Files submenu from the RecentFiles list each time the menu is about to open,
 * so a file deleted or restored meanwhile shows its current state. Each file becomes a numbered
 * item that opens it through DataFiles, greyed when the path is no longer a file. Two commands
 * follow: Remove Missing Files and Clear List. Each changes the list and rebuilds the menu at
 * once.
 */
#include "app/ui/RecentFilesMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "files/RecentFiles.h"
#include "files/ui/DataFiles.h"

namespace kx4 {

RecentFilesMenu::RecentFilesMenu(RecentFiles& recent, DataFiles& dataFiles, QMenu& menu,
                                 QObject* parent)
    : QObject(parent), recent_(recent), dataFiles_(dataFiles), menu_(menu) {
    // Files come and go while the program runs: look again each time.
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    // Filled once here as well, so the items exist before the menu is first opened.
    refresh();
}

void RecentFilesMenu::refresh() {
    // clear() deletes the actions the menu owns, and their connections go with them, so each
    // rebuild starts without stale items or duplicate handlers.
    menu_.clear();
    const QStringList files = recent_.files();
    bool anyMissing = false;
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        const bool exists = QFileInfo(path).isFile();
        anyMissing |= !exists;
        QAction* item =
            menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setObjectName(QStringLiteral("menuRecent_%1").arg(i));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(item->toolTip());
        // A missing file stays listed but disabled, so Remove Missing Files has something to act
        // on and its enabled state can be judged.
        item->setEnabled(exists);
        // Queued: the menu closes before the file's messages and its download.
        connect(
            item, &QAction::triggered, this, [this, path] { dataFiles_.OpenNamedFile(path); },
            Qt::QueuedConnection);
    }
    // An empty list still gets one disabled line, so the submenu never opens bare above the
    // separator.
    if (files.isEmpty()) menu_.addAction(tr("(none)"))->setEnabled(false);
    menu_.addSeparator();
    QAction* removeMissing = menu_.addAction(tr("Remove Missing Files"));
    removeMissing->setObjectName(QStringLiteral("menuRecentRemoveMissing"));
    removeMissing->setEnabled(anyMissing);
    connect(removeMissing, &QAction::triggered, this, [this] {
        recent_.removeMissing();
        // Rebuilt at once so the items and the enabled state of both commands match the changed
        // list.
        refresh();
    });
    QAction* clear = menu_.addAction(tr("Clear List"));
    clear->setObjectName(QStringLiteral("menuRecentClear"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        recent_.clear();
        refresh();
    });
}

}  // namespace kx4

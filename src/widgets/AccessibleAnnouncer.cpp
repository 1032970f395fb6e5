/*
 * Each display has at most one announcer, a direct child of the display found by findChild, which
 * watches the display's Show and Paint events. A paint calls check. check compares what is shown
 * with spoken_, then either announces now or starts later_ for the wait the pacing asks. While
 * later_ is pending, further checks return at once, and announce reads the display's value afresh
 * when it fires.
 */
#include "widgets/AccessibleAnnouncer.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#include "widgets/AccessibleValue.h"

namespace kx4 {

AccessibleAnnouncer* AccessibleAnnouncer::attach(QWidget* display) {
    // Returning the existing announcer keeps a second filter from being installed.
    if (AccessibleAnnouncer* made = of(display)) return made;
    return new AccessibleAnnouncer(display);
}

AccessibleAnnouncer* AccessibleAnnouncer::of(const QWidget* display) {
    return display->findChild<AccessibleAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
}

AccessibleAnnouncer::AccessibleAnnouncer(QWidget* display)
    : QObject(display), display_(display), spoken_(accessibleValue(display)) {
    clock_.start();
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, &AccessibleAnnouncer::announce);
    display->installEventFilter(this);
}

bool AccessibleAnnouncer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == display_) {
        // What a display shows while it is off screen is nobody's news: it
        // is read when the operator gets there.
        if (event->type() == QEvent::Show) spoken_ = accessibleValue(display_);
        // A paint is when new text reaches the screen, so checking here catches changes without
        // the code that sets the text.
        if (event->type() == QEvent::Paint) check();
    }
    return QObject::eventFilter(watched, event);
}

void AccessibleAnnouncer::check() {
    if (later_.isActive() || accessibleValue(display_) == spoken_) return;
    const qint64 wait = pacing_.waitBeforeAnnouncing(clock_.elapsed());
    if (wait > 0)
        later_.start(int(wait));
    else
        announce();
}

void AccessibleAnnouncer::announce() {
    const QString shown = accessibleValue(display_);
    if (shown == spoken_) return;
    // A hidden display's change is taken in silently, so it is not announced later when the
    // display shows again.
    if (!display_->isVisible()) {
        spoken_ = shown;
        return;
    }
    const QString before = spoken_;
    spoken_ = shown;
    // The pacing is told when this announcement happened, so it can work out the next wait.
    pacing_.announced(clock_.elapsed());
    QAccessibleTextUpdateEvent text(display_, 0, before, shown);
    QAccessible::updateAccessibility(&text);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(display_);
    // A value change is sent only for displays whose accessible interface offers a value.
    if (face && face->valueInterface()) {
        QAccessibleValueChangeEvent value(display_, face->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&value);
    }
}

}  // namespace kx4

/*
 * Turns left-mouse and Enter-key events on one button into pressed and released signals, recording
 * in held_ which source pressed so that only that source can release. The events it handles are
 * consumed, so the button itself never sees them and emits no clicked. Focus loss, hiding and
 * disabling force a release but still pass on to the button.
 */
#include "operation/ui/PressReleaseFilter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kx4 {

namespace {

// Valid only for key events; the callers check the event type first. Both Return and the keypad
// Enter count.
bool isEnter(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

PressReleaseFilter* PressReleaseFilter::watch(QAbstractButton* button) {
    // Parented to the button, so it is deleted with it.
    auto* filter = new PressReleaseFilter(button);
    button->installEventFilter(filter);
    return filter;
}

PressReleaseFilter::PressReleaseFilter(QAbstractButton* button)
    : QObject(button), button_(button) {}

void PressReleaseFilter::press(Held how) {
    held_ = how;
    // The button's own press handling is bypassed, so its down look is set here.
    button_->setDown(true);
    emit pressed(how == Held::Mouse);
}

void PressReleaseFilter::release() {
    held_ = Held::None;
    button_->setDown(false);
    emit released();
}

bool PressReleaseFilter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A double click counts as a press; a press while already held is swallowed without a
        // second signal.
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            // Taken here rather than by the button: the press handler waits,
            // and the release it may hear meanwhile must find the press done.
            if (held_ == Held::None) press(Held::Mouse);
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            // A mouse release while the Enter key holds the button is consumed without releasing
            // it.
            if (held_ == Held::Mouse) release();
            return true;
        case QEvent::KeyPress:
            if (!isEnter(event)) return false;
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && held_ == Held::None)
                press(Held::Key);
            return true;
        case QEvent::KeyRelease:
            if (!isEnter(event)) return false;
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && held_ == Held::Key) release();
            return true;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (held_ != Held::None) release();
            return false;
        case QEvent::EnabledChange:
            if (held_ != Held::None && !button_->isEnabled()) release();
            return false;
        default:
            return false;
    }
}

}  // namespace kx4

#include "widgets/WheelNeedsFocus.h"

#include <QEvent>
#include <QWidget>

namespace kx4 {

WheelNeedsFocus::WheelNeedsFocus(QWidget* control) : QObject(control) {}

void WheelNeedsFocus::install(QWidget* control) {
    // Click and Tab still give the focus; a wheel turn no longer does.
    if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelNeedsFocus(control));
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        event->ignore();  // handed on to the parent, which may scroll
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kx4

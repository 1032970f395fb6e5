/*
 * Keeps the last position, speed and executing-register texts of each axis and signals them to the
 * windows.
 */
#include "link/StatusDisplay.h"

namespace kx4 {

void StatusDisplay::setPosition(int axis, const QString& text) {
    position_[axis] = text;
    emit positionChanged(axis, text);
}

void StatusDisplay::setSpeed(int axis, const QString& text) {
    if (speed_[axis] == text) return;
    speed_[axis] = text;
    emit speedChanged(axis, text);
}

void StatusDisplay::setExecutingRegister(int axis, const QString& text) {
    if (register_[axis] == text) return;
    register_[axis] = text;
    emit executingRegisterChanged(axis, text);
}

void StatusDisplay::showLamp(LampGroup group, int index, bool lit) {
    // Lamps are not remembered here; the callers signal only changes.
    emit lampChanged(group, index, lit);
}

}  // namespace kx4

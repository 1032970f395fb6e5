/*
 * Listens to StatusDisplay's position, speed and lamp signals, parses their texts and stores them
 * in the TrendBuffer. Every time comes from one elapsed clock started in the constructor.
 */
#include "operation/TrendRecorder.h"

#include "link/Units.h"

namespace kx4 {

TrendRecorder::TrendRecorder(StatusDisplay& status, TrendBuffer& buffer, QObject* parent)
    : QObject(parent), buffer_(buffer) {
    clock_.start();
    connect(&status, &StatusDisplay::positionChanged, this, &TrendRecorder::onPosition);
    connect(&status, &StatusDisplay::speedChanged, this, &TrendRecorder::onSpeed);
    connect(&status, &StatusDisplay::lampChanged, this, &TrendRecorder::onLamp);
}

void TrendRecorder::onPosition(int axis, const QString& text) {
    bool ok = false;
    const double position = ParseNumber(text, &ok);
    // Unparsable text, or an axis outside 0 and 1, records nothing and emits no recorded signal.
    if (!ok || axis < 0 || axis >= TrendBuffer::kAxes) return;
    buffer_.addPosition(axis, now(), position);
    emit recorded();
}

void TrendRecorder::onSpeed(int axis, const QString& text) {
    bool ok = false;
    const double speed = ParseNumber(text, &ok);
    if (ok && axis >= 0 && axis < TrendBuffer::kAxes) buffer_.setSpeed(axis, speed);
}

void TrendRecorder::onLamp(LampGroup group, int index, bool lit) {
    // Only the Run lamps of the two axes count, and the lamp index is used as the axis.
    if (group == LampGroup::Run && index >= 0 && index < TrendBuffer::kAxes)
        buffer_.setRunning(index, now(), lit);
}

}  // namespace kx4

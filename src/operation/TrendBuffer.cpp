/*
 * Keeps per-axis rings of samples and run stretches in arrays allocated once in the constructor.
 * Each ring is a head index plus a count, and element i sits at slot (head + i) modulo the
 * capacity. Each new position or run change advances newest_. addPosition then trims, on both
 * axes, the samples and closed runs that are older than newest_ minus the span.
 */
#include "operation/TrendBuffer.h"

#include <algorithm>

namespace kx4 {

TrendBuffer::TrendBuffer() {
    for (Axis& axis : axes_) {
        axis.samples = std::make_unique<TrendSample[]>(kCapacity);
        axis.runs = std::make_unique<TrendRun[]>(kRunCapacity);
    }
}

void TrendBuffer::addPosition(int axisIndex, double time, double position) {
    Axis& axis = axes_[axisIndex];
    newest_ = std::max(newest_, time);
    // A full ring drops its oldest sample first, so the new one takes the freed slot.
    if (axis.count == kCapacity) {
        axis.head = (axis.head + 1) % kCapacity;
        --axis.count;
    }
    // The sample carries the last speed seen; a speed reply that comes later patches it through
    // setSpeed.
    axis.samples[(axis.head + axis.count) % kCapacity] = {time, position, axis.speed};
    ++axis.count;
    // Both axes are trimmed, since one axis's new time can age the other axis's samples out of the
    // span.
    for (Axis& each : axes_) dropOld(each);
}

void TrendBuffer::setSpeed(int axisIndex, double speed) {
    Axis& axis = axes_[axisIndex];
    axis.speed = speed;
    if (axis.count > 0) axis.samples[(axis.head + axis.count - 1) % kCapacity].speed = speed;
}

void TrendBuffer::setRunning(int axisIndex, double time, bool running) {
    Axis& axis = axes_[axisIndex];
    // A repeated state is ignored, so a run opens only on an off-to-on change and closes only
    // once.
    if (axis.running == running) return;
    axis.running = running;
    newest_ = std::max(newest_, time);
    if (running) {
        if (axis.runCount == kRunCapacity) {
            axis.runHead = (axis.runHead + 1) % kRunCapacity;
            --axis.runCount;
        }
        run(axis, axis.runCount) = {time, time, true};
        ++axis.runCount;
    } else if (axis.runCount > 0) {
        TrendRun& last = run(axis, axis.runCount - 1);
        last.to = time;
        last.open = false;
    }
}

void TrendBuffer::clear() {
    for (Axis& axis : axes_) {
        axis.head = axis.count = axis.runHead = axis.runCount = 0;
        axis.running = false;
        axis.speed = 0;
    }
    newest_ = 0;
}

int TrendBuffer::indexAtOrAfter(int axisIndex, double time) const {
    int low = 0, high = count(axisIndex);
    // Binary search that relies on sample times never decreasing, which holds for times taken from
    // one running clock.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (sample(axisIndex, middle).time < time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

QList<TrendRun> TrendBuffer::runs(int axisIndex) const {
    const Axis& axis = axes_[axisIndex];
    QList<TrendRun> out;
    // A stretch ending before the span is skipped and one starting before it is clipped: with
    // newest 700 the start is 100, so a run from 50 to 120 comes back as 100 to 120.
    const double start = newest_ - kSpanSeconds;
    for (int i = 0; i < axis.runCount; ++i) {
        TrendRun stretch = run(axis, i);
        if (stretch.open) stretch.to = newest_;
        if (stretch.to < start) continue;
        stretch.from = std::max(stretch.from, start);
        out.append(stretch);
    }
    return out;
}

void TrendBuffer::dropOld(Axis& axis) {
    const double start = newest_ - kSpanSeconds;
    while (axis.count > 0 && axis.samples[axis.head].time < start) {
        axis.head = (axis.head + 1) % kCapacity;
        --axis.count;
    }
    while (axis.runCount > 0 && !run(axis, 0).open && run(axis, 0).to < start) {
        axis.runHead = (axis.runHead + 1) % kRunCapacity;
        --axis.runCount;
    }
}

TrendRun& TrendBuffer::run(const Axis& axis, int index) {
    return axis.runs[(axis.runHead + index) % kRunCapacity];
}

}  // namespace kx4

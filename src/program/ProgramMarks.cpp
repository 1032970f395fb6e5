/*
 * Holds the changed mark of each axis, and emits dirtyChanged only when the set of marked axes
 * really differs.
 */
#include "program/ProgramMarks.h"

namespace kx4 {

void ProgramMarks::setDirty(int axis, bool on) {
    AxisFlags axes = dirty_;
    axes[axis] = on;
    setDirtyAxes(axes);
}

void ProgramMarks::setDirtyAxes(AxisFlags axes) {
    if (axes == dirty_) return;
    dirty_ = axes;
    emit dirtyChanged(dirty_);
}

}  // namespace kx4

#pragma once

#include <QObject>

#include "link/ControllerState.h"

namespace kx4 {

// What the host knows of its copy of the programs: which axes differ from
// the controller (changed here and not written, or a write that failed), and
// whether the table is being filled from the controller or a file, which the
// editor must not take for an edit.
class ProgramMarks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool dirty(int axis) const { return dirty_[axis]; }
    AxisFlags dirtyAxes() const { return dirty_; }
    bool anyDirty() const { return dirty_[X] || dirty_[Y]; }
    void setDirty(int axis, bool on);
    void setDirtyAxes(AxisFlags axes);

    bool loading() const { return loading_; }

    // Marks the table as loading while it lives; the mark before it comes back.
    // The end of the outermost load says that the table was replaced.
    class Loading {
    public:
        explicit Loading(ProgramMarks& marks) : marks_(marks), was_(marks.loading_) {
            marks_.loading_ = true;
        }
        ~Loading() {
            marks_.loading_ = was_;
            if (!was_) emit marks_.loaded();
        }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        ProgramMarks& marks_;
        bool was_;
    };

signals:
    void dirtyChanged(kx4::AxisFlags axes);
    // A controller's or a file's programs (or a new model's empty grid) replaced the table.
    void loaded();

private:
    AxisFlags dirty_{};
    bool loading_ = false;
};

}  // namespace kx4

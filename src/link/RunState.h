#pragma once

#include <QObject>

#include "link/ControllerState.h"

namespace kx4 {

// Which programs and home searches run, and what the status words report
// about them. Everybody reads the flags through the accessors; they change
// only through the methods here, each named for what happened;
// the operation panel follows the signals, which the status words emit in
// the order the replies give them. Without a panel (kx4cli) nothing listens.
class RunState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Programs the host started and polls the executing register of.
    const AxisFlags& PrgStarted() const { return prgStarted_; }
    void setPrgStarted(int axis, bool started) { prgStarted_[axis] = started; }
    // Programs and home searches that the controller started by itself, as
    // the panel follows them.
    const AxisFlags& AutoPrgActive() const { return autoPrgActive_; }
    void setAutoPrgActive(int axis, bool active) { autoPrgActive_[axis] = active; }
    const AxisFlags& AutoHomeActive() const { return autoHomeActive_; }
    void setAutoHomeActive(int axis, bool active) { autoHomeActive_[axis] = active; }
    // The panel shows a run that the controller started by itself.
    bool AutoStartBusy() const { return autoStartBusy_; }
    // A drive runs that the jog keys must not disturb; cleared when both axes report idle.
    bool RunLock() const { return runLock_; }
    void setRunLock(bool locked) { runLock_ = locked; }

    // The program display was reset: no program runs for the panel.
    void clearPrograms() {
        prgStarted_ = {};
        autoPrgActive_ = {};
    }
    // The home display was reset.
    void clearHomes() { autoHomeActive_ = {}; }

    // A status reply reports a run that the controller started by itself:
    // the panel shows it, once.
    void beginOwnRunDisplay() {
        if (autoStartBusy_) return;
        autoStartBusy_ = true;
        emit ownRunStarted();
    }
    // The panel returns the run display to the operator: the reactions to the
    // controller's own runs restore the check boxes, then nothing is shown
    // as the controller's own run any more.
    void endOwnRunDisplay() {
        emit ownRunDisplayEnding();
        autoStartBusy_ = false;
    }
    // The windows were set up for a model: nothing is shown as an own run,
    // and nothing is restored.
    void dropOwnRunDisplay() { autoStartBusy_ = false; }

signals:
    // An axis reported its busy bit clear: program and home completion (not
    // while the controller's own run is shown), then drive completion.
    void programHomeCompleted(int axis);
    void driveCompleted(int axis);
    // The controller's own program goes on: a program label left at "Pause"
    // reads "Run" again once the pause bit is clear.
    void ownProgramReported(int axis);

    // The controller runs a program or home search that it started by itself.
    void ownRunStarted();
    void ownRunDisplayEnding();
    void controllerProgramRunning(int axis);
    void controllerProgramEnded(int axis);
    void controllerHomeRunning(int axis);
    void controllerHomeEnded(int axis);

private:
    AxisFlags prgStarted_{};
    AxisFlags autoPrgActive_{};
    AxisFlags autoHomeActive_{};
    bool autoStartBusy_ = false;
    bool runLock_ = false;
};

}  // namespace kx4

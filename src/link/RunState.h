#pragma once

#include <QObject>

#include "link/ControllerState.h"

namespace kx4 {

// Which programs and home searches run, and what the status words report
// about them. The status replies and the poll cycle read and write the flags;
// the operation panel follows the signals, which the status words emit in
// the order the replies give them. Without a panel (kx4cli) nothing listens.
class RunState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Programs the host started and polls the executing register of.
    AxisFlags PrgStarted{};
    // Programs and home searches that the controller started by itself.
    AxisFlags AutoPrgActive{};
    AxisFlags AutoHomeActive{};
    // The panel shows a run that the controller started by itself.
    bool AutoStartBusy = false;
    // A drive runs that the jog keys must not disturb; cleared when both axes report idle.
    bool RunLock = false;

    // The panel returns the run display to the operator: the reactions to the
    // controller's own runs restore the check boxes, then nothing is shown
    // as the controller's own run any more.
    void endOwnRunDisplay() {
        emit ownRunDisplayEnding();
        AutoStartBusy = false;
    }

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
};

}  // namespace kx4

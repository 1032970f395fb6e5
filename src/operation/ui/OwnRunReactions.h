#pragma once

#include <QObject>

#include "link/ControllerState.h"

namespace kx4 {

class FrmMain;
class Host;
class OperationPanel;

// How the panel follows a home search or program that the controller started
// by itself (at power-on): while it runs, the panel shows it on the ticked
// axes and offers only the buttons that pause, resume or end it; when it
// ends, the check boxes return to what the operator had chosen.
class OwnRunReactions : public QObject {
    Q_OBJECT
public:
    // Follows the run signals of the host for as long as it lives.
    OwnRunReactions(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent = nullptr);

    void AutoStart_Start();
    void AutoStart_End();
    void ControllerProgramRunning(int axis);
    void ControllerProgramEnded(int axis);
    void ControllerHomeRunning(int axis);
    void ControllerHomeEnded(int axis);

private:
    // The last own run has ended: the panel returns to the operator.
    void endOwnRuns();

    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
    AxisFlags savedHomeCheck_{};
    AxisFlags savedPrgCheck_{};
};

}  // namespace kx4

#pragma once

#include "link/ControllerState.h"
#include "link/PanelHooks.h"

namespace kx4 {

class FrmMain;
class Host;
class OperationPanel;

// How the panel follows a home search or program that the controller started
// by itself (at power-on): while it runs, the panel shows it on the ticked
// axes and offers only the buttons that pause, resume or end it; when it
// ends, the check boxes return to what the operator had chosen.
class OwnRunReactions : public ControllerRunReactions {
public:
    OwnRunReactions(Host& host, FrmMain& frmMain, OperationPanel& panel);

    void AutoStart_Start() override;
    void AutoStart_End() override;
    void ControllerProgramRunning(int axis) override;
    void ControllerProgramEnded(int axis) override;
    void ControllerHomeRunning(int axis) override;
    void ControllerHomeEnded(int axis) override;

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

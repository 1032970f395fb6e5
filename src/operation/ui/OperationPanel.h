#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "link/OperatorErrors.h"
#include "operation/PanelEnabling.h"

namespace kx4 {

class FrmMain;
class Host;
class PanelModel;

// The operation panel of the main window: shows the panel model (the status
// labels) and writes the operator's choices into it (jog mode, speed select,
// preset and Speed5 values, ticks, register); the rules of which buttons are
// enabled while axes jog, search home or run programs, the completion rules
// when an axis reports idle, the label resets and the error display.
class OperationPanel : public QObject, public PanelEnabling {
    Q_OBJECT
public:
    OperationPanel(Host& host, PanelModel& model, FrmMain& frmMain, QObject* parent = nullptr);

    PanelModel& model() { return model_; }

    void JogJoyBtnEnabled(bool enabled);
    void BtnEnabledMainAll(bool enabled);
    void BtnEnabledHomeExec(bool enabled) override;
    void BtnEnabledPrgExec(bool enabled) override;
    void BtnEnabledJogExec(bool enabled) override;
    void setProgramButtonEnabled(ProgramButton button, bool enabled) override;

    void HomeLabelReset();
    void PrgLabelReset();
    void MainLabelReset();

    // ShowErrorCode with two empty texts: clears an operator or link error
    // (an axis error stays shown).
    void ClearErrorDisplay();
    // Writes an operator error code with its message text (codes 501 to 506).
    void ShowOperatorError(OperatorError error);

    // The completion rules, run when an axis reports its busy bit clear.
    void ProgramHomeCompletion(int axis);
    void DriveCompletion(int axis);
    // The controller's own program goes on: a program label left at "Pause"
    // reads "Run" again once the pause bit is clear.
    void ShowRunIfPauseCleared(int axis);

    // The joystick window's controls follow JogJoyBtnEnabled; the window
    // installs its enabler here when it exists.
    void setJoystickEnabler(std::function<void(bool)> enabler) {
        joystickEnabler_ = std::move(enabler);
    }

protected:
    // Clearing gestures of the main window: any key press, a mouse press on a
    // jog button, focus entering a preset or Speed5 box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The operator's choices go into the model as they are made (by a click
    // or by code), the model's status texts onto the labels.
    void bindModel();

    Host& host_;
    PanelModel& model_;
    FrmMain& main_;
    std::function<void(bool)> joystickEnabler_;
};

}  // namespace kx4

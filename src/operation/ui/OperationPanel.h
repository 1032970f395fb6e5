#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "link/PanelHooks.h"

namespace kx4 {

class FrmMain;
class Host;

// The rules of the operation panel: which buttons are enabled while axes jog,
// search home or run programs, the completion rules when an axis reports
// idle, the label resets and the error display.
class OperationPanel : public QObject, public CompletionRules {
    Q_OBJECT
public:
    OperationPanel(Host& host, FrmMain& frmMain, QObject* parent = nullptr);

    void JogJoyBtnEnabled(bool enabled);
    void BtnEnabledMainAll(bool enabled);
    void BtnEnabledHomeExec(bool enabled);
    void BtnEnabledPrgExec(bool enabled);
    void BtnEnabledJogExec(bool enabled);

    void HomeLabelReset();
    void PrgLabelReset();
    void MainLabelReset();

    // ShowErrorCode with two empty texts: clears an operator or link error
    // (an axis error stays shown).
    void ClearErrorDisplay();
    // Writes an operator error code with its message text (codes 501 to 506).
    void ShowOperatorError(const QString& code, int message);

    // CompletionRules
    void ProgramHomeCompletion(int axis) override;
    void DriveCompletion(int axis) override;
    void ShowRunIfPauseCleared(int axis) override;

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
    Host& host_;
    FrmMain& main_;
    std::function<void(bool)> joystickEnabler_;
};

}  // namespace kx4

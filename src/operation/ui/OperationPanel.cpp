#include "operation/ui/OperationPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Messages.h"
#include "link/Host.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/MainStatusView.h"

namespace kx4 {

namespace {

template <std::size_t N>
void setEnabled(const std::array<QPushButton*, N>& buttons, bool enabled) {
    for (QPushButton* b : buttons) b->setEnabled(enabled);
}

}  // namespace

OperationPanel::OperationPanel(Host& host, FrmMain& frmMain, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain) {
    new MainStatusView(host.status, frmMain, this);  // owned by the panel
    connect(&main_, &FrmMain::backgroundPressed, this, &OperationPanel::ClearErrorDisplay);
    // Keys go to the window before its controls: a key typed into any control
    // of the main window clears the error display too.
    QCoreApplication::instance()->installEventFilter(this);
}

bool OperationPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == &main_) ClearErrorDisplay();
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void OperationPanel::JogJoyBtnEnabled(bool enabled) {
    for (QPushButton* b : {main_.cmdRun[0], main_.cmdRun[2], main_.cmdStop[0], main_.cmdClear[0]})
        b->setEnabled(enabled);
    // The Y row and the joystick keep what the model set-up gave them on the 1-axis model.
    if (!host_.state.is2Axis()) return;
    for (QPushButton* b : {main_.cmdRun[1], main_.cmdRun[3], main_.cmdStop[1], main_.cmdClear[1]})
        b->setEnabled(enabled);
    main_.cmdJOY->setEnabled(enabled);
    if (joystickEnabler_) joystickEnabler_(enabled);
}

void OperationPanel::BtnEnabledMainAll(bool enabled) {
    JogJoyBtnEnabled(enabled);
    main_.cmdPosSet->setEnabled(enabled);
    setEnabled(main_.cmdHome, enabled);
    setEnabled(main_.cmdProgram, enabled);
}

void OperationPanel::BtnEnabledHomeExec(bool enabled) {
    JogJoyBtnEnabled(enabled);
    setEnabled(main_.cmdProgram, enabled);
}

void OperationPanel::BtnEnabledPrgExec(bool enabled) {
    JogJoyBtnEnabled(enabled);
    main_.cmdPosSet->setEnabled(enabled);
    setEnabled(main_.cmdHome, enabled);
}

void OperationPanel::BtnEnabledJogExec(bool enabled) {
    setEnabled(main_.cmdHome, enabled);
    setEnabled(main_.cmdProgram, enabled);
}

void OperationPanel::HomeLabelReset() {
    ControllerState& st = host_.state;
    st.AutoHomeActive = {false, false};
    st.HomeRunning = {false, false};
    for (QLabel* label : main_.lblHmStatus) label->clear();
}

void OperationPanel::PrgLabelReset() {
    ControllerState& st = host_.state;
    st.AutoPrgActive = {false, false};
    st.PrgRunning = {false, false};
    st.PauseBit = {false, false};
    st.PrgStarted = {false, false};
    for (int a = 0; a < 2; ++a) {
        main_.lblPrgStatus[a]->clear();
        host_.status.setExecutingRegister(a, {});
    }
}

void OperationPanel::MainLabelReset() {
    host_.runReactions().AutoStart_End();
    host_.state.AutoStartBusy = false;
    PrgLabelReset();
    HomeLabelReset();
    BtnEnabledMainAll(true);
}

void OperationPanel::ClearErrorDisplay() {
    host_.link.ShowErrorCode({}, {});
}

void OperationPanel::ShowOperatorError(const QString& code, int message) {
    // Operator errors are written directly, over an axis error as well.
    host_.state.CommError = true;
    host_.display.setErrorLabels(code, LoadMessage(message));
}

void OperationPanel::ProgramHomeCompletion(int axis) {
    ControllerState& st = host_.state;
    const auto any = [](const AxisFlags& f) { return f[X] || f[Y]; };
    if (st.PrgRunning[axis]) {
        main_.lblPrgStatus[axis]->clear();
        st.PrgRunning[axis] = false;
        if (!any(st.PrgRunning)) {
            if (any(st.HomeRunning))
                setEnabled(main_.cmdProgram, false);
            else
                BtnEnabledMainAll(true);
        }
    }
    if (st.HomeRunning[axis]) {
        main_.lblHmStatus[axis]->clear();
        st.HomeRunning[axis] = false;
        if (!any(st.HomeRunning)) {
            if (any(st.PrgRunning))
                setEnabled(main_.cmdHome, false);
            else
                BtnEnabledMainAll(true);
        }
    }
}

void OperationPanel::DriveCompletion(int axis) {
    ControllerState& st = host_.state;
    if (!st.DriveRunning[axis]) return;
    st.DriveRunning[axis] = false;
    // Only the end of the last drive gives the home and program buttons back;
    // an idle report of an axis that did not drive leaves a running program's
    // or home search's buttons disabled.
    if (!st.DriveRunning[X] && !st.DriveRunning[Y]) BtnEnabledJogExec(true);
}

void OperationPanel::ShowRunIfPauseCleared(int axis) {
    QLabel* label = main_.lblPrgStatus[axis];
    if (label->text() == QLatin1String("Pause") && !host_.state.PauseBit[axis])
        label->setText(QStringLiteral("Run"));
}

}  // namespace kx4

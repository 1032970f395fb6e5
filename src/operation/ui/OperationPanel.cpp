/*
 * Keeps the main window's controls and a PanelModel in step, and enables or disables groups of
 * buttons as jog, home and program runs start and end. Run completions from the host clear the
 * model's running flags and statuses, and the model's status signals write the home and program
 * labels. The reset methods empty the run state and labels, and key presses in the main window or
 * background presses clear the error display. The panel also owns the MainStatusView.
 */
#include "operation/ui/OperationPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "link/Host.h"
#include "operation/OperatorDisplay.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/MainStatusView.h"

namespace kx4 {

namespace {

// Applies one enabled state to every button of a fixed-size array.
template <std::size_t N>
void setEnabled(const std::array<QPushButton*, N>& buttons, bool enabled) {
    for (QPushButton* b : buttons) b->setEnabled(enabled);
}

}  // namespace

OperationPanel::OperationPanel(Host& host, PanelModel& model, FrmMain& frmMain, QObject* parent)
    : QObject(parent), host_(host), model_(model), main_(frmMain) {
    new MainStatusView(host, frmMain, this);  // owned by the panel
    bindModel();
    connect(&host_.run, &RunState::programHomeCompleted, this,
            &OperationPanel::ProgramHomeCompletion);
    connect(&host_.run, &RunState::driveCompleted, this, &OperationPanel::DriveCompletion);
    connect(&host_.run, &RunState::ownProgramReported, this,
            &OperationPanel::ShowRunIfPauseCleared);
    connect(&main_, &FrmMain::backgroundPressed, this, &OperationPanel::ClearErrorDisplay);
    // Keys go to the window before its controls: a key typed into any control
    // of the main window clears the error display too.
    QCoreApplication::instance()->installEventFilter(this);
}

// Each control's present value is copied into the model before its signal is connected, so the
// model is right before anything changes.
void OperationPanel::bindModel() {
    // Connected before any other handler of these controls, so that every
    // handler finds the model up to date.
    for (int i = 0; i < PanelModel::kJogModeCount; ++i) {
        QRadioButton* option = main_.optJog[i];
        const auto mode = static_cast<PanelModel::JogMode>(i);
        // Only a checked option sets the mode; the off half of a toggle is ignored, since the
        // newly checked option reports its own on.
        if (option->isChecked()) model_.setJogMode(mode);
        connect(option, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on) model_.setJogMode(mode);
        });
    }
    for (int i = 0; i < PanelModel::kSpeedCount; ++i) {
        QRadioButton* option = main_.optSpeed[i];
        if (option->isChecked()) model_.setSpeedSelect(i);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.setSpeedSelect(i);
        });
    }
    for (int a = 0; a < 2; ++a) {
        model_.setPresetText(a, main_.txtPulse[a]->text());
        connect(main_.txtPulse[a], &QLineEdit::textChanged, this,
                [this, a](const QString& text) { model_.setPresetText(a, text); });
        model_.setSpeed5Text(a, main_.txtSpeed5[a]->text());
        connect(main_.txtSpeed5[a], &QLineEdit::textChanged, this,
                [this, a](const QString& text) { model_.setSpeed5Text(a, text); });
        model_.setHomeTicked(a, main_.chkHome[a]->isChecked());
        connect(main_.chkHome[a], &QCheckBox::toggled, this,
                [this, a](bool on) { model_.setHomeTicked(a, on); });
        model_.setProgramTicked(a, main_.chkProgram[a]->isChecked());
        connect(main_.chkProgram[a], &QCheckBox::toggled, this,
                [this, a](bool on) { model_.setProgramTicked(a, on); });
        // Labels are filled from the model here; later statuses arrive through the signals
        // connected below.
        main_.lblHmStatus[a]->setText(model_.homeStatus(a));
        main_.lblPrgStatus[a]->setText(model_.programStatus(a));
    }
    model_.setRegisterText(main_.txtReg->text());
    connect(main_.txtReg, &QLineEdit::textChanged, &model_, &PanelModel::setRegisterText);
    connect(&model_, &PanelModel::homeStatusChanged, this,
            [this](int axis, const QString& status) { main_.lblHmStatus[axis]->setText(status); });
    connect(&model_, &PanelModel::programStatusChanged, this,
            [this](int axis, const QString& status) { main_.lblPrgStatus[axis]->setText(status); });
}

bool OperationPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* widget = qobject_cast<QWidget*>(watched);
            // Only keys for widgets whose top-level window is the main window count; keys in other
            // windows are ignored.
            if (widget && widget->window() == &main_) ClearErrorDisplay();
            break;
        }
        default:
            break;
    }
    // The filter never eats the key, so it still reaches its control.
    return QObject::eventFilter(watched, event);
}

// The X row is always switched; the Y row, the joystick button and the joystick's drive controls
// only on the 2-axis model.
void OperationPanel::JogJoyBtnEnabled(bool enabled) {
    for (QPushButton* b : {main_.cmdRun[FrmMain::RunXMinus], main_.cmdRun[FrmMain::RunXPlus],
                           main_.cmdStop[X], main_.cmdClear[X]})
        b->setEnabled(enabled);
    // The Y row and the joystick keep what the model set-up gave them on the 1-axis model.
    if (!host_.state.is2Axis()) return;
    for (QPushButton* b : {main_.cmdRun[FrmMain::RunYMinus], main_.cmdRun[FrmMain::RunYPlus],
                           main_.cmdStop[Y], main_.cmdClear[Y]})
        b->setEnabled(enabled);
    main_.cmdJOY->setEnabled(enabled);
    // The enabler is empty until setJoystickEnabler has been called.
    if (joystickEnabler_) joystickEnabler_(enabled);
}

// Everything: jog row, position set, home and program buttons.
void OperationPanel::BtnEnabledMainAll(bool enabled) {
    JogJoyBtnEnabled(enabled);
    main_.cmdPosSet->setEnabled(enabled);
    setEnabled(main_.cmdHome, enabled);
    setEnabled(main_.cmdProgram, enabled);
}

// During a home search: jog rows and program buttons; home buttons are left as they are.
void OperationPanel::BtnEnabledHomeExec(bool enabled) {
    JogJoyBtnEnabled(enabled);
    setEnabled(main_.cmdProgram, enabled);
}

// During a program: jog rows, position set and home buttons; program buttons are left as they are.
void OperationPanel::BtnEnabledPrgExec(bool enabled) {
    JogJoyBtnEnabled(enabled);
    main_.cmdPosSet->setEnabled(enabled);
    setEnabled(main_.cmdHome, enabled);
}

// During a jog drive only home and program buttons change.
void OperationPanel::BtnEnabledJogExec(bool enabled) {
    setEnabled(main_.cmdHome, enabled);
    setEnabled(main_.cmdProgram, enabled);
}

void OperationPanel::setProgramButtonEnabled(ProgramButton button, bool enabled) {
    main_.cmdProgram[button]->setEnabled(enabled);
}

// Clears the host's home runs, then each axis's running flag and status.
void OperationPanel::HomeLabelReset() {
    host_.run.clearHomes();
    for (int a : {X, Y}) {
        model_.setHomeRunning(a, false);
        model_.setHomeStatus(a, {});
    }
}

// Also clears the pauses in the status words and the executing register display of both axes.
void OperationPanel::PrgLabelReset() {
    host_.run.clearPrograms();
    host_.statusWords.clearPauses();
    for (int a : {X, Y}) {
        model_.setProgramRunning(a, false);
        model_.setProgramStatus(a, {});
        host_.status.setExecutingRegister(a, {});
    }
}

// Ends the own-run display, resets program then home labels, and enables every button.
void OperationPanel::MainLabelReset() {
    host_.run.endOwnRunDisplay();
    PrgLabelReset();
    HomeLabelReset();
    BtnEnabledMainAll(true);
}

void OperationPanel::ClearErrorDisplay() {
    kx4::ClearErrorDisplay(host_);
}

void OperationPanel::ShowOperatorError(OperatorError error) {
    kx4::ShowOperatorError(host_, error);
}

// Program and home ends of the axis are handled separately. For example, X's program ends while
// Y's home search runs: no program is left, a home is, so program buttons stay disabled; had no
// home been running every button would come back.
void OperationPanel::ProgramHomeCompletion(int axis) {
    if (model_.programRunning(axis)) {
        model_.setProgramStatus(axis, {});
        model_.setProgramRunning(axis, false);
        if (!model_.anyProgramRunning()) {
            if (model_.anyHomeRunning())
                setEnabled(main_.cmdProgram, false);
            else
                BtnEnabledMainAll(true);
        }
    }
    if (model_.homeRunning(axis)) {
        model_.setHomeStatus(axis, {});
        model_.setHomeRunning(axis, false);
        if (!model_.anyHomeRunning()) {
            if (model_.anyProgramRunning())
                setEnabled(main_.cmdHome, false);
            else
                BtnEnabledMainAll(true);
        }
    }
}

void OperationPanel::DriveCompletion(int axis) {
    // A completion for an axis the model does not show driving is ignored.
    if (!model_.driveRunning(axis)) return;
    model_.setDriveRunning(axis, false);
    // Only the end of the last drive gives the home and program buttons back;
    // an idle report of an axis that did not drive leaves a running program's
    // or home search's buttons disabled.
    if (!model_.anyDriveRunning()) BtnEnabledJogExec(true);
}

void OperationPanel::ShowRunIfPauseCleared(int axis) {
    // A Pause status turns back to Run only when the axis's pause bit is clear.
    if (model_.programStatus(axis) == PanelModel::kPause && !host_.state.PauseBit()[axis])
        model_.setProgramStatus(axis, PanelModel::kRun);
}

}  // namespace kx4

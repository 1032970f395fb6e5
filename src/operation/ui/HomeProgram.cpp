/*
 * Drives the home search and program group of the main window: it starts, steps, pauses, resumes
 * and ends controller motions for the selected axes, and keeps the register box and its scroll bar
 * in step. Each command clears the error display, returns if not connected, and picks axes from
 * the check boxes, or X alone on a one-axis controller. It then opens a CommandBracket, writes
 * lines built by the RunCommands helpers and restarts status polling. The program status labels
 * double as state: empty, Run, Step or Pause decides whether a press starts, resumes, pauses or
 * ends a program, and the ControllerState flags record which axes run or have started.
 */
#include "operation/ui/HomeProgram.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "operation/RegisterNumber.h"
#include "operation/RunCommands.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"

namespace kx4 {

namespace {

// The status texts are compared as well as shown, so the labels must carry exactly these strings.
const QString kRun = QStringLiteral("Run");
const QString kStep = QStringLiteral("Step");
const QString kPause = QStringLiteral("Pause");
const QString kBoth = QStringLiteral("XY");

// Indexes into cmdProgram, matching the first two values of FrmMain::ProgramButton.
enum ProgramButton { RunButton = 0, StepButton = 1 };

}  // namespace

// A click on a home or program check box only clears the error display. The event filter on txtReg
// handles focus entering and leaving the box.
HomeProgram::HomeProgram(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    connect(main_.cmdHome[0], &QPushButton::clicked, this, &HomeProgram::HomeRun);
    connect(main_.cmdHome[1], &QPushButton::clicked, this, &HomeProgram::HomeStop);
    connect(main_.cmdProgram[0], &QPushButton::clicked, this, &HomeProgram::ProgramRun);
    connect(main_.cmdProgram[1], &QPushButton::clicked, this, &HomeProgram::ProgramStep);
    connect(main_.cmdProgram[2], &QPushButton::clicked, this, &HomeProgram::ProgramStop);
    for (int a = 0; a < 2; ++a) {
        connect(main_.chkHome[a], &QCheckBox::clicked, &panel_, &OperationPanel::ClearErrorDisplay);
        connect(main_.chkProgram[a], &QCheckBox::clicked, &panel_,
                &OperationPanel::ClearErrorDisplay);
    }
    connect(main_.txtReg, &QLineEdit::textChanged, this, &HomeProgram::RegisterChanged);
    connect(main_.VScroll1, &QScrollBar::valueChanged, this, &HomeProgram::ScrollChanged);
    main_.txtReg->installEventFilter(this);
}

// On a one-axis controller the boxes are ignored: X is chosen and Y's running flags for the group
// are cleared. On two axes the letters follow the boxes in X, Y order, so both boxes give XY,
// equal to kBoth. No box checked shows operator error 503 and yields nothing.
std::optional<QString> HomeProgram::selectAxes(Group group) {
    ControllerState& st = host_.state;
    if (!st.is2Axis()) {
        if (group == Group::Home) {
            st.HomeRunning[Y] = false;
        } else {
            st.PrgRunning[Y] = false;
            st.PrgStarted[Y] = false;
        }
        return QStringLiteral("X");
    }
    const auto& boxes = group == Group::Home ? main_.chkHome : main_.chkProgram;
    QString axes;
    if (boxes[X]->isChecked()) axes += QLatin1Char('X');
    if (boxes[Y]->isChecked()) axes += QLatin1Char('Y');
    if (axes.isEmpty()) {
        panel_.ShowOperatorError(QStringLiteral("503"), 112);
        return std::nullopt;
    }
    return axes;
}

// When RegisterOf finds no usable register, operator error 504 is shown and the empty result stops
// the caller.
std::optional<int> HomeProgram::commandRegister() {
    const auto reg = RegisterOf(main_.txtReg->text());
    if (!reg) panel_.ShowOperatorError(QStringLiteral("504"), 113);
    return reg;
}

// Both linkUp and the drive check must pass before anything is written. The exec buttons are
// disabled only outside auto start. HomeRunning and the Run label are set right after the write,
// before settle; polling starts only once the line has settled.
void HomeProgram::HomeRun() {
    ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    if (!st.Connected) return;
    const auto axes = selectAxes(Group::Home);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp() || !host_.poller.CheckDriveNow(*axes)) return;
    if (!st.AutoStartBusy) panel_.BtnEnabledHomeExec(false);
    bracket.write(HomeRunLine(*axes));
    // Example: axes XY marks both axes, and axes X marks X only.
    for (int a : {X, Y}) {
        if (!axes->contains(axisLetter(a))) continue;
        st.HomeRunning[a] = true;
        main_.lblHmStatus[a]->setText(kRun);
    }
    if (!bracket.settle()) return;
    host_.poller.GetStatusStart();
}

// Stop sends its line without settle or polling, and leaves HomeRunning and the labels as they
// are.
void HomeProgram::HomeStop() {
    panel_.ClearErrorDisplay();
    if (!host_.state.Connected) return;
    const auto axes = selectAxes(Group::Home);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (bracket.linkUp()) bracket.send(HomeStopLine(*axes));
}

// An empty status means the axis is idle, so its executing register is blanked and it is no longer
// marked as started. An axis that is running or paused keeps both.
void HomeProgram::forgetUnselected(int axis) {
    if (!main_.lblPrgStatus[axis]->text().isEmpty()) return;
    main_.lblReg[axis]->clear();
    host_.state.PrgStarted[axis] = false;
}

// Y is never chosen on a one-axis controller. Each axis missing from the letters is passed to
// forgetUnselected.
QList<int> HomeProgram::programAxes(const QString& axes) {
    QList<int> chosen;
    for (int a : {X, Y}) {
        if (a == Y && !host_.state.is2Axis()) break;
        if (axes.contains(axisLetter(a)))
            chosen << a;
        else
            forgetUnselected(a);
    }
    return chosen;
}

// One line covers both axes. The register labels are cleared before the write and the flags and
// status set after it.
void HomeProgram::startProgramBoth(CommandBracket& bracket, const QString& line,
                                   const QString& status) {
    for (int a : {X, Y}) main_.lblReg[a]->clear();
    bracket.write(line);
    host_.state.PrgRunning = {true, true};
    host_.state.PrgStarted = {true, true};
    for (int a : {X, Y}) main_.lblPrgStatus[a]->setText(status);
}

void HomeProgram::startProgramAxis(CommandBracket& bracket, int axis, const QString& line,
                                   const QString& status) {
    ControllerState& st = host_.state;
    main_.lblReg[axis]->clear();
    bracket.write(line);
    st.PrgRunning[axis] = true;
    st.PrgStarted[axis] = true;
    main_.lblPrgStatus[axis]->setText(status);
}

// Checks run in order: register, then axes, then link and drive. A bad register therefore reports
// 504 before an empty selection reports 503. Step stays disabled while a run is under way.
void HomeProgram::ProgramRun() {
    ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    if (!st.Connected) return;
    const auto reg = commandRegister();
    if (!reg) return;
    const auto axes = selectAxes(Group::Program);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp() || !host_.poller.CheckDriveNowPrg(*axes)) return;
    if (!st.AutoStartBusy) panel_.BtnEnabledPrgExec(false);
    main_.cmdProgram[StepButton]->setEnabled(false);
    const QString status = main_.lblPrgStatus[X]->text();
    // A single XY line is used only when both axes are selected and share a status. Both idle
    // start from the register, and both paused resume; any other shared status writes nothing.
    // Example: X Pause and Y empty take the per-axis path, which resumes X and starts Y.
    if (*axes == kBoth && status == main_.lblPrgStatus[Y]->text()) {
        if (status.isEmpty()) {
            startProgramBoth(bracket, ProgramRunLine(kBoth, *reg), kRun);
        } else if (status == kPause) {
            bracket.write(ProgramResumeLine(kBoth));
            for (int a : {X, Y}) main_.lblPrgStatus[a]->setText(kRun);
        }
        // settle is awaited only when a line was written. A failed settle returns before RunLock
        // and polling.
        if ((status.isEmpty() || status == kPause) && !bracket.settle()) return;
    } else {
        // For each axis, idle starts and paused resumes; running or stepping is skipped without a
        // settle. Each written line settles before the next axis.
        for (const int a : programAxes(*axes)) {
            const QString letter = axisLetter(a);
            const QString axisStatus = main_.lblPrgStatus[a]->text();
            if (axisStatus.isEmpty()) {
                startProgramAxis(bracket, a, ProgramRunLine(letter, *reg), kRun);
            } else if (axisStatus == kPause) {
                bracket.write(ProgramResumeLine(letter));
                main_.lblPrgStatus[a]->setText(kRun);
            } else {
                continue;
            }
            if (!bracket.settle()) return;
        }
    }
    // RunLock is set and polling restarts once every written line has settled.
    st.RunLock = true;
    host_.poller.GetStatusStart();
}

// Unlike ProgramRun, this disables the exec buttons even during auto start and ignores the status
// labels. It always writes a step line from the register, one XY line when both axes are selected,
// and sets no RunLock.
void HomeProgram::ProgramStep() {
    ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    if (!st.Connected) return;
    const auto reg = commandRegister();
    if (!reg) return;
    const auto axes = selectAxes(Group::Program);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp() || !host_.poller.CheckDriveNowPrg(*axes)) return;
    panel_.BtnEnabledPrgExec(false);
    main_.cmdProgram[RunButton]->setEnabled(false);
    if (*axes == kBoth) {
        startProgramBoth(bracket, ProgramStepLine(kBoth, *reg), kStep);
        if (!bracket.settle()) return;
    } else {
        for (const int a : programAxes(*axes)) {
            startProgramAxis(bracket, a, ProgramStepLine(axisLetter(a), *reg), kStep);
            if (!bracket.settle()) return;
        }
    }
    host_.poller.GetStatusStart();
}

// An axis whose status is Run is paused; any other status (Pause, Step or empty) gets an end line
// and a cleared label. Example: X Run and Y Pause with both selected take the per-axis path, so X
// pauses and Y ends.
void HomeProgram::ProgramStop() {
    ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    if (!st.Connected) return;
    const auto axes = selectAxes(Group::Program);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp()) return;
    // Returns settle's result so the per-axis loop stops at the first failed settle; the XY call
    // ignores it because nothing follows.
    const auto stopAxes = [&](const QString& letters, const QString& status,
                              const std::initializer_list<int> on) {
        const bool pause = status == kRun;
        bracket.write(pause ? ProgramPauseLine(letters) : ProgramEndLine(letters));
        for (int a : on) main_.lblPrgStatus[a]->setText(pause ? kPause : QString());
        return bracket.settle();
    };
    const QString statusX = main_.lblPrgStatus[X]->text();
    if (*axes == kBoth && statusX == main_.lblPrgStatus[Y]->text()) {
        stopAxes(kBoth, statusX, {X, Y});
    } else {
        for (int a : {X, Y})
            if (axes->contains(axisLetter(a)) &&
                !stopAxes(axisLetter(a), main_.lblPrgStatus[a]->text(), {a}))
                return;
    }
}

// Runs on every text change, including those made by ScrollChanged, RegisterLeft and the setText
// here. Blank text is left alone while typing, and a non-number is flagged and selected for
// retyping. An out-of-range number is replaced first, because the nested call that setText
// triggers clears the error display; only then is error 504 shown, so it stays visible.
void HomeProgram::RegisterChanged() {
    QLineEdit* box = main_.txtReg;
    panel_.ClearErrorDisplay();
    switch (ClassifyRegister(box->text())) {
        case RegisterTyping::Blank:
            return;
        case RegisterTyping::NotNumber:
            panel_.ShowOperatorError(QStringLiteral("504"), 113);
            box->selectAll();
            return;
        case RegisterTyping::TooLow:
        case RegisterTyping::TooHigh:
            box->setText(NormalisedRegister(box->text()));
            panel_.ShowOperatorError(QStringLiteral("504"), 113);
            box->selectAll();
            break;
        case RegisterTyping::Ok:
            break;
    }
    // setValue emits valueChanged only for a new value, so writing the number back into the box
    // through ScrollChanged happens at most once.
    if (const auto reg = RegisterOf(box->text())) main_.VScroll1->setValue(*reg);
}

// When focus leaves the box, the text is replaced by its normalised form, and the scroll bar
// follows any usable register.
void HomeProgram::RegisterLeft() {
    QLineEdit* box = main_.txtReg;
    box->setText(NormalisedRegister(box->text()));
    if (const auto reg = RegisterOf(box->text())) main_.VScroll1->setValue(*reg);
}

// The resulting textChanged runs RegisterChanged, which clears the error display.
void HomeProgram::ScrollChanged(int value) {
    main_.txtReg->setText(QString::number(value));
}

// Watches only txtReg and never consumes the event. selectAll is queued with a zero timer so that
// it runs after the focus event, and any click that caused it, have been handled; a direct call
// would be undone by the click placing the cursor.
bool HomeProgram::eventFilter(QObject* watched, QEvent* event) {
    if (watched != main_.txtReg) return false;
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, main_.txtReg, &QLineEdit::selectAll);
    if (event->type() == QEvent::FocusOut) RegisterLeft();
    return false;
}

}  // namespace kx4

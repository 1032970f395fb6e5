/*
 * Carries out the Home Search and Program buttons. Each command clears the error display, returns
 * silently unless connected, takes its axes from the model's ticks (only X on the 1-axis model)
 * and writes its lines inside a CommandBracket. Run and Step pass the poller's drive check, write
 * the line and then set the model's running flags and status text. They wait for the bracket to
 * settle and then start status polling. The per-axis program status in the model (empty, run, step
 * or pause) is the shared state that decides whether a press starts, resumes, pauses or ends a
 * program.
 */
#include "operation/HomeProgram.h"

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "operation/OperatorDisplay.h"
#include "operation/PanelEnabling.h"
#include "operation/PanelModel.h"
#include "operation/RegisterNumber.h"
#include "operation/RunCommands.h"

namespace kx4 {

namespace {

// Aliases of the model's status texts. kBoth is the axis set that allows one combined line for
// both axes.
const QString& kRun = PanelModel::kRun;
const QString& kStep = PanelModel::kStep;
const QString& kPause = PanelModel::kPause;
const QString kBoth = QStringLiteral("XY");

}  // namespace

HomeProgram::HomeProgram(Host& host, PanelModel& model, PanelEnabling& enabling, QObject* parent)
    : QObject(parent), host_(host), model_(model), enabling_(enabling) {}

std::optional<QString> HomeProgram::selectAxes(Group group) {
    const ControllerState& st = host_.state;
    // On the 1-axis model the ticks are not consulted, so no error can be shown. Y's running flag,
    // and for programs its started flag, are cleared before X is returned.
    if (!st.is2Axis()) {
        if (group == Group::Home) {
            model_.setHomeRunning(Y, false);
        } else {
            model_.setProgramRunning(Y, false);
            host_.run.setPrgStarted(Y, false);
        }
        return QStringLiteral("X");
    }
    const auto ticked = [&](int axis) {
        return group == Group::Home ? model_.homeTicked(axis) : model_.programTicked(axis);
    };
    QString axes;
    if (ticked(X)) axes += QLatin1Char('X');
    if (ticked(Y)) axes += QLatin1Char('Y');
    // With nothing ticked the error is shown here and the caller sends nothing.
    if (axes.isEmpty()) {
        ShowOperatorError(host_, OperatorError::NoAxisTicked);
        return std::nullopt;
    }
    return axes;
}

// The error is shown here, so callers only need to return on an empty result.
std::optional<int> HomeProgram::commandRegister() {
    const auto reg = RegisterOf(model_.registerText());
    if (!reg) ShowOperatorError(host_, OperatorError::BadRegister);
    return reg;
}

void HomeProgram::HomeRun() {
    const ControllerState& st = host_.state;
    ClearErrorDisplay(host_);
    if (!st.Connected()) return;
    const auto axes = selectAxes(Group::Home);
    if (!axes) return;
    CommandBracket bracket(host_);
    // A failed link or a failed drive check sends nothing and leaves the model untouched.
    if (!bracket.linkUp() || !host_.poller.CheckDriveNow(*axes)) return;
    // The Exec buttons are disabled only when no auto start is busy.
    if (!host_.run.AutoStartBusy()) enabling_.BtnEnabledHomeExec(false);
    bracket.write(HomeRunLine(*axes));
    // The running flag and "run" status go only to the axes named in the line, and only after the
    // line is written.
    for (int a : {X, Y}) {
        if (!axes->contains(axisLetter(a))) continue;
        model_.setHomeRunning(a, true);
        model_.setHomeStatus(a, kRun);
    }
    // When the bracket does not settle, status polling is not started.
    if (!bracket.settle()) return;
    host_.poller.GetStatusStart();
}

void HomeProgram::HomeStop() {
    ClearErrorDisplay(host_);
    if (!host_.state.Connected()) return;
    const auto axes = selectAxes(Group::Home);
    if (!axes) return;
    CommandBracket bracket(host_);
    // Stop is sent as a single line, and the running flags and status texts are left as they are.
    if (bracket.linkUp()) bracket.send(HomeStopLine(*axes));
}

void HomeProgram::forgetUnselected(int axis) {
    // A running, stepping or paused axis that is left unticked keeps its register display and its
    // started flag.
    if (!model_.programStatus(axis).isEmpty()) return;
    host_.status.setExecutingRegister(axis, {});
    host_.run.setPrgStarted(axis, false);
}

QList<int> HomeProgram::programAxes(const QString& axes) {
    QList<int> chosen;
    for (int a : {X, Y}) {
        // On the 1-axis model Y is neither chosen nor forgotten.
        if (a == Y && !host_.state.is2Axis()) break;
        if (axes.contains(axisLetter(a)))
            chosen << a;
        else
            forgetUnselected(a);
    }
    return chosen;
}

void HomeProgram::startProgramBoth(CommandBracket& bracket, const QString& line,
                                   const QString& status) {
    // The executing registers are cleared before the line goes out. After that the running flag,
    // the started flag and the status are set for both axes.
    for (int a : {X, Y}) host_.status.setExecutingRegister(a, {});
    bracket.write(line);
    for (int a : {X, Y}) model_.setProgramRunning(a, true);
    for (int a : {X, Y}) host_.run.setPrgStarted(a, true);
    for (int a : {X, Y}) model_.setProgramStatus(a, status);
}

void HomeProgram::startProgramAxis(CommandBracket& bracket, int axis, const QString& line,
                                   const QString& status) {
    host_.status.setExecutingRegister(axis, {});
    bracket.write(line);
    model_.setProgramRunning(axis, true);
    host_.run.setPrgStarted(axis, true);
    model_.setProgramStatus(axis, status);
}

std::optional<HomeProgram::ProgramTarget> HomeProgram::programTarget() {
    ClearErrorDisplay(host_);
    // The checks run in order: connection, then register, then axes. A bad register is therefore
    // reported even when no axis is ticked.
    if (!host_.state.Connected()) return std::nullopt;
    const auto reg = commandRegister();
    if (!reg) return std::nullopt;
    const auto axes = selectAxes(Group::Program);
    if (!axes) return std::nullopt;
    return ProgramTarget{*reg, *axes};
}

void HomeProgram::ProgramRun() {
    const auto target = programTarget();
    if (!target) return;
    const int reg = target->reg;
    const QString& axes = target->axes;
    CommandBracket bracket(host_);
    if (!bracket.linkUp() || !host_.poller.CheckDriveNowPrg(axes)) return;
    if (!host_.run.AutoStartBusy()) enabling_.BtnEnabledPrgExec(false);
    // Step stays disabled while a run is being started.
    enabling_.setProgramButtonEnabled(PanelEnabling::ProgramStepButton, false);
    const QString status = model_.programStatus(X);
    // One "XY" line is sent only when both axes are ticked and share a status. For example, X idle
    // with Y paused falls to the per-axis loop, which starts X and resumes Y with separate lines.
    if (axes == kBoth && status == model_.programStatus(Y)) {
        if (status.isEmpty()) {
            startProgramBoth(bracket, ProgramRunLine(kBoth, reg), kRun);
        } else if (status == kPause) {
            bracket.write(ProgramResumeLine(kBoth));
            for (int a : {X, Y}) model_.setProgramStatus(a, kRun);
        }
        // If both axes are already running or stepping, nothing is written or settled, but the run
        // lock and polling below still go ahead.
        if ((status.isEmpty() || status == kPause) && !bracket.settle()) return;
    } else {
        // An idle axis starts and a paused axis resumes; any other status is skipped without
        // settling. Each line sent is settled before the next axis, and a failed settle ends the
        // press.
        for (const int a : programAxes(axes)) {
            const QString letter = axisLetter(a);
            const QString axisStatus = model_.programStatus(a);
            if (axisStatus.isEmpty()) {
                startProgramAxis(bracket, a, ProgramRunLine(letter, reg), kRun);
            } else if (axisStatus == kPause) {
                bracket.write(ProgramResumeLine(letter));
                model_.setProgramStatus(a, kRun);
            } else {
                continue;
            }
            if (!bracket.settle()) return;
        }
    }
    // The run lock makes the speed-select and Speed5 routines of the jog code return without
    // sending.
    host_.run.setRunLock(true);
    host_.poller.GetStatusStart();
}

void HomeProgram::ProgramStep() {
    const auto target = programTarget();
    if (!target) return;
    const int reg = target->reg;
    const QString& axes = target->axes;
    CommandBracket bracket(host_);
    if (!bracket.linkUp() || !host_.poller.CheckDriveNowPrg(axes)) return;
    // Unlike Run, Step disables the Exec buttons without asking whether an auto start is busy.
    enabling_.BtnEnabledPrgExec(false);
    enabling_.setProgramButtonEnabled(PanelEnabling::ProgramRunButton, false);
    // Step ignores the current status: even paused axes get a fresh step line with the chosen
    // register.
    if (axes == kBoth) {
        startProgramBoth(bracket, ProgramStepLine(kBoth, reg), kStep);
        if (!bracket.settle()) return;
    } else {
        for (const int a : programAxes(axes)) {
            startProgramAxis(bracket, a, ProgramStepLine(axisLetter(a), reg), kStep);
            if (!bracket.settle()) return;
        }
    }
    host_.poller.GetStatusStart();
}

void HomeProgram::ProgramStop() {
    const ControllerState& st = host_.state;
    ClearErrorDisplay(host_);
    if (!st.Connected()) return;
    const auto axes = selectAxes(Group::Program);
    if (!axes) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp()) return;
    const auto stopAxes = [&](const QString& letters, const QString& status,
                              const std::initializer_list<int> on) {
        // A running axis is paused. Any other status (step, pause or idle) is ended and its status
        // cleared, so a second Stop after a pause ends the program.
        const bool pause = status == kRun;
        bracket.write(pause ? ProgramPauseLine(letters) : ProgramEndLine(letters));
        for (int a : on) model_.setProgramStatus(a, pause ? kPause : QString());
        return bracket.settle();
    };
    const QString statusX = model_.programStatus(X);
    // Axes are combined only when both are ticked with the same status. Otherwise each ticked axis
    // is stopped by itself, X first, and the loop ends at the first bracket that does not settle.
    if (*axes == kBoth && statusX == model_.programStatus(Y)) {
        stopAxes(kBoth, statusX, {X, Y});
    } else {
        for (int a : {X, Y})
            if (axes->contains(axisLetter(a)) &&
                !stopAxes(axisLetter(a), model_.programStatus(a), {a}))
                return;
    }
}

}  // namespace kx4

/*
 * Turns jog button presses and releases, speed-select clicks and Speed5 edits into SPD, JOG, PIC
 * and STO lines sent through a CommandBracket. A press reads the mode and speed from the panel
 * model and validates the speed and preset values. It marks the axis as starting, passes the
 * poller's drive check, sends the speed line and then the move line, and starts status polling. In
 * Scan mode the press works with the model's scan-start flags, so a release heard during the start
 * sequence becomes a stop at its end. starting_ and scanHeld_ carry per-axis and per-button state
 * from press to release.
 */
#include "operation/JogDrive.h"

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "link/Units.h"
#include "operation/DriveCommands.h"
#include "operation/OperatorDisplay.h"
#include "operation/PanelEnabling.h"

namespace kx4 {

namespace {

// The panel's speed index that stands for the typed Speed5 box rather than a parameter.
constexpr int kSpeed5Index = PanelModel::kSpeed5;
// Drive Speed 1 to 4 are parameters 5 to 8.
constexpr int kFirstDriveSpeedParam = 5;

}  // namespace

JogDrive::JogDrive(Host& host, PanelModel& model, PanelEnabling& enabling, QObject* parent)
    : QObject(parent), host_(host), model_(model), enabling_(enabling) {}

JogDrive::JogMode JogDrive::jogMode() const {
    return model_.jogMode();
}

int JogDrive::selectedSpeed() const {
    return model_.speedSelect();
}

// Any other index reads a drive-speed parameter of the axis, 5 plus the index, and counts it as
// valid; index 2 reads parameter 7. Speed5 text is checked, and unparseable text gives the number
// 0.
JogDrive::Value JogDrive::speedValue(int axis, int speedIndex) const {
    if (speedIndex != kSpeed5Index)
        return {ValueCheck::Ok, GetParamData(host_.parameters().paramValues(),
                                             kFirstDriveSpeedParam + speedIndex, axisLetter(axis))};
    const QString text = model_.speed5Text(axis);
    return {CheckSpeed5(text), Speed5Whole(text).value_or(0)};
}

// Unparseable text gives 0 pulses, and the check carries the reason.
JogDrive::Value JogDrive::presetValue(int axis) const {
    const QString text = model_.presetText(axis);
    const ParamValues& values = host_.parameters().paramValues();
    return {CheckPreset(values, axis, text), PresetPulses(values, axis, text).value_or(0)};
}

bool JogDrive::acceptValues(std::initializer_list<Value> values) {
    // A text that is not a number, or a value the controller does not take,
    // sends nothing: the box shows the same code while it is typed.
    for (const Value& v : values) {
        // Every not-a-number check runs before any range check. If one box is not a number and
        // another is out of range, the not-a-number code is the one shown. A default Value is Ok,
        // so values the mode does not use never block.
        if (v.check == ValueCheck::NotNumber) {
            ShowOperatorError(host_, OperatorError::NotNumber);
            return false;
        }
    }
    for (const Value& v : values) {
        if (v.check == ValueCheck::OutOfRange) {
            ShowOperatorError(host_, OperatorError::OutOfRange);
            return false;
        }
    }
    return true;
}

bool JogDrive::beginScan(bool scan) {
    // Non-Scan presses always pass.
    if (!scan) return true;
    if (model_.scanPressed()) return false;  // a repeated press while a start sequence runs
    model_.beginScanStart();
    return true;
}

// True when any of the given axes is between its press and its last line.
bool JogDrive::startUnderWay(std::initializer_list<int> axes) const {
    for (int axis : axes)
        if (starting_[axis]) return true;
    return false;
}

void JogDrive::markStarting(std::initializer_list<int> axes, bool on) {
    for (int axis : axes) starting_[axis] = on;
}

void JogDrive::DriveStart(int index) {
    const ControllerState& st = host_.state;
    // The mode of the press rules the whole sequence, whatever is clicked meanwhile.
    const JogMode mode = jogMode();
    const bool scan = mode == Scan;
    const JogButton button = JogButtonOf(index);
    const int axis = button.axis;
    // This test comes before beginScan, so an ignored press leaves the Scan state untouched.
    if (startUnderWay({axis})) return;
    if (!beginScan(scan)) return;
    // Every press decides anew: a Scan press that ended early (busy axis,
    // release already heard) must not turn a later release into a stop.
    scanHeld_[index] = scan;
    const bool twoAxis = st.is2Axis();

    const Value speed = speedValue(axis, selectedSpeed());
    // Preset pulses are read only in Preset mode, so a bad preset box does not block Scan or
    // Continuous jogs.
    const Value pulses = mode == Preset ? presetValue(axis) : Value{};
    if (!acceptValues({speed, pulses})) {
        // A rejected Scan press ends its start sequence, so the next press is not refused by
        // beginScan.
        if (scan) model_.endScanStart();
        return;
    }

    markStarting({axis}, true);
    // Every early return inside the lambda still reaches the Scan handling and the clearing of
    // starting_ below. The lambda's bracket ends before SendStop opens its own.
    const bool started = [&] {
        CommandBracket bracket(host_);
        if (!bracket.linkUp() || !host_.poller.CheckDriveNow(axisLetter(axis))) return false;
        // The running flag and the disabled Jog Exec buttons are set before the speed line, once
        // the drive check has passed.
        model_.setDriveRunning(axis, true);
        enabling_.BtnEnabledJogExec(false);
        if (!bracket.send(SpeedLine(twoAxis, axis, speed.number))) return false;
        if (!bracket.send(mode == Preset ? PresetLine(twoAxis, axis, button.minus, pulses.number)
                                         : JogLine(axis, button.minus)))
            return false;
        host_.poller.GetStatusStart();
        return true;
    }();

    if (scan) {
        // Only a jog that started is stopped; a start that failed sends no stop line.
        if (started && model_.scanReleasePending()) {
            model_.markScanStartDone();
            // The release has already been heard, so clearing the flag here keeps a later DriveEnd
            // from stopping again.
            scanHeld_[index] = false;
            SendStop(axisLetter(axis));
        }
        model_.endScanStart();
    }
    markStarting({axis}, false);
}

void JogDrive::DriveEnd(int index) {
    // A release acts in Scan mode, or for a button whose press started a Scan jog. A Scan press
    // followed by a switch to Continuous still stops on release.
    if (jogMode() != Scan && !scanHeld_[index]) return;
    // A release that comes before the start sequence has finished is only noted; DriveStart sends
    // the stop as its last step.
    if (!model_.scanStartDone()) {
        model_.noteScanRelease();
        return;
    }
    scanHeld_[index] = false;
    SendStop(axisLetter(JogButtonOf(index).axis));
}

// Works like DriveStart on both axes with combined lines. The speed line always uses the 2-axis
// form, and no scanHeld_ entry is set.
void JogDrive::DriveStartBoth(const DiagonalSigns& signs) {
    const JogMode mode = jogMode();
    const bool scan = mode == Scan;
    if (startUnderWay({X, Y})) return;
    if (!beginScan(scan)) return;

    const int speedIndex = selectedSpeed();
    const Value speedX = speedValue(X, speedIndex);
    const Value speedY = speedValue(Y, speedIndex);
    const Value pulsesX = mode == Preset ? presetValue(X) : Value{};
    const Value pulsesY = mode == Preset ? presetValue(Y) : Value{};
    // All four values are checked together, so one bad box on either axis blocks the diagonal
    // drive.
    if (!acceptValues({speedX, speedY, pulsesX, pulsesY})) {
        if (scan) model_.endScanStart();
        return;
    }

    markStarting({X, Y}, true);
    const bool started = [&] {
        CommandBracket bracket(host_);
        if (!bracket.linkUp() || !host_.poller.CheckDriveNow(QStringLiteral("XY"))) return false;
        model_.setDriveRunning(X, true);
        model_.setDriveRunning(Y, true);
        enabling_.BtnEnabledJogExec(false);
        if (!bracket.send(SpeedChangeLine(true, speedX.number, speedY.number))) return false;
        if (!bracket.send(mode == Preset ? PresetBothLine(signs.xMinus, pulsesX.number,
                                                          signs.yMinus, pulsesY.number)
                                         : JogBothLine(signs.xMinus, signs.yMinus)))
            return false;
        host_.poller.GetStatusStart();
        return true;
    }();

    if (scan) {
        if (started && model_.scanReleasePending()) {
            model_.markScanStartDone();
            SendStop(QStringLiteral("XY"));
        }
        model_.endScanStart();
    }
    markStarting({X, Y}, false);
}

void JogDrive::SendStop(const QString& axes) {
    CommandBracket bracket(host_);
    if (bracket.linkUp()) bracket.send(StopLine(axes));
}

void JogDrive::SpeedSelectClick(int index) {
    const ControllerState& st = host_.state;
    ClearErrorDisplay(host_);
    // Under the run lock a speed-select click sends nothing.
    if (host_.run.RunLock()) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp()) return;
    const bool twoAxis = st.is2Axis();
    std::optional<qint64> speeds[2];
    // Only busy axes get the new speed, in one line. For example, on the 2-axis model with only Y
    // busy the line is "SPD ,v". An unusable Speed5 leaves its field empty, and with no field
    // filled nothing is sent.
    for (int axis : {X, Y}) {
        if (axis == Y && !twoAxis) break;
        if (!st.AxisBusy()[axis]) continue;
        const Value v = speedValue(axis, index);
        if (v.check == ValueCheck::Ok) speeds[axis] = v.number;
    }
    if (speeds[X] || speeds[Y]) bracket.send(SpeedChangeLine(twoAxis, speeds[X], speeds[Y]));
}

// Changing the mode only clears the error display; Scan state and held buttons are untouched.
void JogDrive::JogModeClick(int) {
    ClearErrorDisplay(host_);
}

void JogDrive::SendSpeed5IfDriving(int axis) {
    const ControllerState& st = host_.state;
    // A Speed5 edit goes out only while Speed5 is selected, no run lock holds, the value is valid
    // and the axis is busy.
    if (model_.speedSelect() != kSpeed5Index || host_.run.RunLock()) return;
    const Value v = speedValue(axis, kSpeed5Index);
    if (v.check != ValueCheck::Ok) return;  // the box shows why; nothing unusable goes out
    if (!st.AxisBusy()[axis]) return;
    CommandBracket bracket(host_);
    if (bracket.linkUp()) bracket.send(SpeedLine(st.is2Axis(), axis, v.number));
}

}  // namespace kx4

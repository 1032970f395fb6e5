/*
 * Starts and ends jog and drive motions for one axis or for both at once. A press reads the jog
 * mode and speed option, checks the speed and preset values, then, under one CommandBracket,
 * checks the drive may start, marks it running, disables the home and program buttons, sends a
 * speed line and then a preset or jog line, and starts status polling. In Scan mode the drive
 * lasts only while the button is held: its release sends a stop, and a release heard while the
 * start is still being sent is kept in the shared ControllerState flags and turned into a stop
 * once the start ends. starting_ drops a second start of an axis, and scanHeld_ remembers for each
 * button whether its press was a Scan press.
 */
#include "operation/ui/JogDrive.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "link/Units.h"
#include "operation/DriveCommands.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/PressReleaseFilter.h"

namespace kx4 {

namespace {

// Index of the Speed 5 option, whose value comes from the text boxes instead of a parameter.
constexpr int kSpeed5Index = 4;
// Drive Speed 1 to 4 are parameters 5 to 8.
constexpr int kFirstDriveSpeedParam = 5;

}  // namespace

JogDrive::JogDrive(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    connectControls();
}

void JogDrive::connectControls() {
    for (int i = 0; i < 4; ++i) {
        auto* filter = PressReleaseFilter::watch(main_.cmdRun[i]);
        connect(filter, &PressReleaseFilter::pressed, this, [this, i](bool byMouse) {
            if (byMouse) panel_.ClearErrorDisplay();
            if (host_.state.Connected) DriveStart(i);
        });
        connect(filter, &PressReleaseFilter::released, this, [this, i] {
            if (host_.state.Connected) DriveEnd(i);
        });
    }
    for (int a = 0; a < 2; ++a) {
        auto* filter = PressReleaseFilter::watch(main_.cmdStop[a]);
        connect(filter, &PressReleaseFilter::pressed, this, [this, a] {
            panel_.ClearErrorDisplay();
            if (host_.state.Connected) SendStop(axisLetter(a));
        });
    }
    for (int i = 0; i < 5; ++i)
        connect(main_.optSpeed[i], &QRadioButton::clicked, this,
                [this, i] { SpeedSelectClick(i); });
    for (int i = 0; i < 3; ++i)
        connect(main_.optJog[i], &QRadioButton::clicked, this, [this, i] { JogModeClick(i); });
}

JogDrive::JogMode JogDrive::jogMode() const {
    // Preset is the fallback whenever neither Scan nor Continuous is checked.
    if (main_.optJog[Scan]->isChecked()) return Scan;
    if (main_.optJog[Continuous]->isChecked()) return Continuous;
    return Preset;
}

int JogDrive::selectedSpeed() const {
    // Only the first four options are tested; when none of them is checked Speed 5 is taken.
    for (int i = 0; i < kSpeed5Index; ++i)
        if (main_.optSpeed[i]->isChecked()) return i;
    return kSpeed5Index;
}

JogDrive::Value JogDrive::speedValue(int axis, int speedIndex) const {
    // For example speedIndex 2 reads parameter 7 of that axis; a parameter speed always counts as
    // Ok.
    if (speedIndex != kSpeed5Index)
        return {ValueCheck::Ok,
                GetParamData(host_.state, kFirstDriveSpeedParam + speedIndex, axisLetter(axis))};
    const QString text = main_.txtSpeed5[axis]->text();
    // The number falls back to 0 when the text yields no whole speed; the check says whether it
    // may be used.
    return {CheckSpeed5(text), Speed5Whole(text).value_or(0)};
}

JogDrive::Value JogDrive::presetValue(int axis) const {
    const QString text = main_.txtPulse[axis]->text();
    return {CheckPreset(host_.state, axis, text),
            PresetPulses(host_.state, axis, text).value_or(0)};
}

// Every value is tested for NotNumber before any for OutOfRange, so a speed out of range together
// with a preset that is not a number shows 505, not 506.
bool JogDrive::acceptValues(std::initializer_list<Value> values) {
    // A text that is not a number, or a value the controller does not take,
    // sends nothing: the box shows the same code while it is typed.
    for (const Value& v : values) {
        if (v.check == ValueCheck::NotNumber) {
            panel_.ShowOperatorError(QStringLiteral("505"), 116);
            return false;
        }
    }
    for (const Value& v : values) {
        if (v.check == ValueCheck::OutOfRange) {
            panel_.ShowOperatorError(QStringLiteral("506"), 117);
            return false;
        }
    }
    return true;
}

// Only a second Scan press while ScanPressed is set is refused; other modes pass without touching
// the flags. Clearing ScanStartDone makes a release during the start wait instead of stopping.
bool JogDrive::beginScan(bool scan) {
    ControllerState& st = host_.state;
    if (!scan) return true;
    if (st.ScanPressed) return false;  // a repeated press while a start sequence runs
    st.ScanStartDone = false;
    st.ScanPressed = true;
    return true;
}

bool JogDrive::startUnderWay(std::initializer_list<int> axes) const {
    for (int axis : axes)
        if (starting_[axis]) return true;
    return false;
}

void JogDrive::markStarting(std::initializer_list<int> axes, bool on) {
    for (int axis : axes) starting_[axis] = on;
}

// Back to idle: ScanStartDone true means a later release sends its stop at once.
void JogDrive::resetScanFlags() {
    ControllerState& st = host_.state;
    st.ScanPressed = false;
    st.ScanReleasePending = false;
    st.ScanStartDone = true;
}

void JogDrive::DriveStart(int index) {
    ControllerState& st = host_.state;
    // The mode of the press rules the whole sequence, whatever is clicked meanwhile.
    const JogMode mode = jogMode();
    const bool scan = mode == Scan;
    const JogButton button = JogButtonOf(index);
    const int axis = button.axis;
    // A press on an axis whose start is still being sent is dropped before any scan flag changes.
    if (startUnderWay({axis})) return;
    if (!beginScan(scan)) return;
    // Every press decides anew: a Scan press that ended early (busy axis,
    // release already heard) must not turn a later release into a stop.
    scanHeld_[index] = scan;
    const bool twoAxis = st.is2Axis();

    const Value speed = speedValue(axis, selectedSpeed());
    const Value pulses = mode == Preset ? presetValue(axis) : Value{};
    // On refused values the Scan flags are reset, or ScanPressed would block every later Scan
    // press.
    if (!acceptValues({speed, pulses})) {
        if (scan) resetScanFlags();
        return;
    }

    // Marked before the bracket opens, so any press handled before this sequence ends is dropped
    // by startUnderWay.
    markStarting({axis}, true);
    // Each step runs only when the one before succeeded; DriveRunning is set only once
    // CheckDriveNow allows the axis, before any line is sent.
    const bool started = [&] {
        CommandBracket bracket(host_);
        if (!bracket.linkUp() || !host_.poller.CheckDriveNow(axisLetter(axis))) return false;
        st.DriveRunning[axis] = true;
        panel_.BtnEnabledJogExec(false);
        if (!bracket.send(SpeedLine(twoAxis, axis, speed.number))) return false;
        if (!bracket.send(mode == Preset ? PresetLine(twoAxis, axis, button.minus, pulses.number)
                                         : JogLine(axis, button.minus)))
            return false;
        host_.poller.GetStatusStart();
        return true;
    }();

    // When the release came during the start and the drive began, the stop goes out now; when
    // nothing started no stop is sent. scanHeld_ is cleared so the button's next release sends no
    // second stop.
    if (scan) {
        if (started && st.ScanReleasePending) {
            st.ScanStartDone = true;
            scanHeld_[index] = false;
            SendStop(axisLetter(axis));
        }
        resetScanFlags();
    }
    // Cleared last, so the axis takes the next press only after the whole sequence, scan handling
    // included.
    markStarting({axis}, false);
}

void JogDrive::DriveEnd(int index) {
    ControllerState& st = host_.state;
    // A release acts when the current mode is Scan or when its own press was a Scan press;
    // otherwise it does nothing.
    if (jogMode() != Scan && !scanHeld_[index]) return;
    // The start is still being sent: the release is recorded and DriveStart sends the stop when it
    // finishes.
    if (!st.ScanStartDone) {
        st.ScanReleasePending = true;
        return;
    }
    scanHeld_[index] = false;
    SendStop(axisLetter(JogButtonOf(index).axis));
}

// Drives both axes together with the sign of each axis from signs; both axes are guarded and
// marked like one.
void JogDrive::DriveStartBoth(const DiagonalSigns& signs) {
    ControllerState& st = host_.state;
    const JogMode mode = jogMode();
    const bool scan = mode == Scan;
    if (startUnderWay({X, Y})) return;
    if (!beginScan(scan)) return;

    const int speedIndex = selectedSpeed();
    const Value speedX = speedValue(X, speedIndex);
    const Value speedY = speedValue(Y, speedIndex);
    const Value pulsesX = mode == Preset ? presetValue(X) : Value{};
    const Value pulsesY = mode == Preset ? presetValue(Y) : Value{};
    if (!acceptValues({speedX, speedY, pulsesX, pulsesY})) {
        if (scan) resetScanFlags();
        return;
    }

    markStarting({X, Y}, true);
    const bool started = [&] {
        CommandBracket bracket(host_);
        // Both axes are checked with one "XY" query, and both are marked running together.
        if (!bracket.linkUp() || !host_.poller.CheckDriveNow(QStringLiteral("XY"))) return false;
        st.DriveRunning = {true, true};
        panel_.BtnEnabledJogExec(false);
        if (!bracket.send(SpeedChangeLine(true, speedX.number, speedY.number))) return false;
        if (!bracket.send(mode == Preset ? PresetBothLine(signs.xMinus, pulsesX.number,
                                                          signs.yMinus, pulsesY.number)
                                         : JogBothLine(signs.xMinus, signs.yMinus)))
            return false;
        host_.poller.GetStatusStart();
        return true;
    }();

    if (scan) {
        if (started && st.ScanReleasePending) {
            st.ScanStartDone = true;
            // Diagonal drives do not use scanHeld_, so only the pending release decides this stop.
            SendStop(QStringLiteral("XY"));
        }
        resetScanFlags();
    }
    markStarting({X, Y}, false);
}

// The stop is sent only while the link is up; otherwise nothing goes out.
void JogDrive::SendStop(const QString& axes) {
    CommandBracket bracket(host_);
    if (bracket.linkUp()) bracket.send(StopLine(axes));
}

// Changing the speed option during a drive sends the new speed to each busy axis only; Y is looked
// at only on the 2-axis model, and a value whose check is not Ok is skipped without a message. A
// line goes out only when at least one axis has a speed, e.g. X busy and Y idle gives speeds[X]
// alone.
void JogDrive::SpeedSelectClick(int index) {
    ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    // Under RunLock nothing is sent and the bracket is never opened.
    if (st.RunLock) return;
    CommandBracket bracket(host_);
    if (!bracket.linkUp()) return;
    const bool twoAxis = st.is2Axis();
    std::optional<qint64> speeds[2];
    for (int axis : {X, Y}) {
        if (axis == Y && !twoAxis) break;
        if (!st.AxisBusy[axis]) continue;
        const Value v = speedValue(axis, index);
        if (v.check == ValueCheck::Ok) speeds[axis] = v.number;
    }
    if (speeds[X] || speeds[Y]) bracket.send(SpeedChangeLine(twoAxis, speeds[X], speeds[Y]));
}

// The mode is read at each press, so a mode click only clears the error display.
void JogDrive::JogModeClick(int) {
    panel_.ClearErrorDisplay();
}

// Sends an edited Speed 5 to a busy axis, only while the Speed 5 option is checked and RunLock is
// off; the value is checked before the busy test.
void JogDrive::SendSpeed5IfDriving(int axis) {
    ControllerState& st = host_.state;
    if (!main_.optSpeed[kSpeed5Index]->isChecked() || st.RunLock) return;
    const Value v = speedValue(axis, kSpeed5Index);
    if (v.check != ValueCheck::Ok) return;  // the box shows why; nothing unusable goes out
    if (!st.AxisBusy[axis]) return;
    CommandBracket bracket(host_);
    if (bracket.linkUp()) bracket.send(SpeedLine(st.is2Axis(), axis, v.number));
}

}  // namespace kx4

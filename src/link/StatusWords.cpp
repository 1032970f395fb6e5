/*
 * Decodes a status reply into lamp states, busy and pause bits and the controller's own runs, then
 * applies them. ReadStatusWords only decodes the two hexadecimal words. Apply marks the poll slot,
 * reports busy or completion, and updates lamps through remembered states so that only changes are
 * signalled. It then follows the controller's own runs through RunState and ends the poller's
 * status wait last.
 */
#include "link/StatusWords.h"

#include "link/ActiveLevels.h"
#include "link/ControllerState.h"
#include "link/PollSlots.h"
#include "link/Poller.h"
#include "link/ReplyFields.h"
#include "link/RunState.h"
#include "link/StatusDisplay.h"

namespace kx4 {

namespace {

// Which choice box holds the active level of input bits 0 to 6 (bit 7, EMG,
// is fixed active-low).
enum class LevelBox { Home, Mode };
struct LevelSource {
    LevelBox box;
    int index;
};
// One entry for each input bit 0 to 6, giving the box and index whose chosen item sets that bit's
// active level.
constexpr LevelSource kLevelSources[7] = {
    {LevelBox::Home, 13},  // Stop0, near home
    {LevelBox::Home, 14},  // Stop1, home
    {LevelBox::Home, 15},  // Stop2, Z signal
    {LevelBox::Mode, 3},   // Inpos
    {LevelBox::Mode, 1},   // Limit+
    {LevelBox::Mode, 1},   // Limit-, same box as Limit+
    {LevelBox::Mode, 5},   // Alarm
};

int signedWord(const std::optional<quint32>& field) {
    // Four hex digits are read as signed 16 bits: FFFF is -1, and a missing field is 0.
    return field ? int(qint16(quint16(*field))) : 0;
}

}  // namespace

bool Cn3HasLamp(int bit) {
    // Bits 6, 7, 14 and 15 of the second word have no CN3 lamp.
    return (bit >= 0 && bit <= 5) || (bit >= 8 && bit <= 13);
}

bool InputLampOn(int word, int levelItem, int mask) {
    // With item 0 the idle state has the bit set, so the lamp lights when the bit is clear (mask 4
    // with word 0 gives on); any other item lights it when the bit is set.
    const int idle = levelItem == 0 ? mask : 0;
    return (word & mask) != idle;
}

StatusReading ReadStatusWords(const QString& line, const ActiveLevels& levels) {
    StatusReading r;
    r.letter = line.size() >= 5 ? line.at(4) : QChar();
    // Any letter but X, including none, is read as the Y axis.
    r.axis = r.letter == QLatin1Char('X') ? X : Y;
    r.status = signedWord(HexField(line, 6, 4));
    r.second = signedWord(HexField(line, 12, 4));
    r.busy = (r.status & statusbit::kBusy) != 0;
    r.paused = (r.status & statusbit::kPaused) != 0;
    for (int bit = 0; bit < 7; ++bit) {
        const LevelSource& source = kLevelSources[bit];
        const int item = source.box == LevelBox::Home ? levels.homeItem(r.axis, source.index)
                                                      : levels.modeItem(r.axis, source.index);
        r.inputLamps[bit] = InputLampOn(r.status, item, 1 << bit);
    }
    // The EMG lamp lights when its bit is clear, whatever the level boxes say.
    r.inputLamps[7] = (r.status & statusbit::kEmg) == 0;
    for (int i = 0; i < 3; ++i)
        r.outputLamps[i] = (r.status & (1 << (statusbit::kFirstOutput + i))) != 0;
    for (int bit = 0; bit < 16; ++bit)
        r.cn3Lamps[bit] = Cn3HasLamp(bit) && (r.second & (1 << bit)) == 0;
    r.ownHome = (r.second & secondbit::kOwnHome) != 0;
    r.ownProgram = (r.second & secondbit::kOwnProgram) != 0;
    return r;
}

StatusWords::StatusWords(ControllerState& state, RunState& run, Poller& poller,
                         StatusDisplay& display, const ActiveLevels& levels)
    : state_(state), run_(run), poller_(poller), display_(display), levels_(levels) {}

void StatusWords::clearPauses() {
    state_.pauseBit_ = {false, false};
}

void StatusWords::setOutputBits(int bits) {
    state_.outputBits_ = bits;
}

void StatusWords::showLamp(bool& kept, bool lit, LampGroup group, int index) {
    if (kept == lit) return;
    kept = lit;
    display_.showLamp(group, index, lit);
}

void StatusWords::Apply(const QString& line) {
    const StatusReading r = ReadStatusWords(line, levels_);
    // A reply without an X or Y letter marks no slot and tells the poller nothing, yet it still
    // sets the Y run lamp, the Y pause bit and the Y input lamps.
    const int A = r.axis;
    // Flags named by the letter change only for "X" and "Y".
    const int letterAxis = r.letter == QLatin1Char('X') ? X : r.letter == QLatin1Char('Y') ? Y : -1;
    if (letterAxis >= 0) poller_.markReplied(PollStatusSlot(letterAxis));

    applyBusy(r, letterAxis);
    showLamp(runLamp_[A], r.busy, LampGroup::Run, A);
    state_.pauseBit_[A] = r.paused;

    const bool xReply = letterAxis == X;
    auto& inLamps = xReply ? inLampX_ : inLampY_;
    const LampGroup inGroup = xReply ? LampGroup::XInput : LampGroup::YInput;
    for (int bit = 0; bit < 8; ++bit) showLamp(inLamps[bit], r.inputLamps[bit], inGroup, bit);

    if (letterAxis >= 0) {
        // X outputs are bits 0 to 2 of the image and lamps 0 to 2; Y outputs bits 8 to 10 and lamps
        // 3 to 5.
        const int imageShift = letterAxis == X ? 0 : 8;
        const int lampBase = letterAxis == X ? 0 : 3;
        for (int i = 0; i < 3; ++i) {
            const int mask = 1 << (imageShift + i);
            // outputBits_ holds the image last shown; a differing bit is flipped with XOR and its
            // lamp signalled, so Y output 1 is mask 0x200 and lamp 4.
            if (((state_.outputBits_ & mask) != 0) == r.outputLamps[i]) continue;
            state_.outputBits_ ^= mask;
            display_.showLamp(LampGroup::Output, lampBase + i, r.outputLamps[i]);
        }
    }

    for (int bit = 0; bit < 16; ++bit)
        if (Cn3HasLamp(bit)) showLamp(inLampCN3_[bit], r.cn3Lamps[bit], LampGroup::Cn3Input, bit);

    applyOwnRuns(r);
    // The wait ends only after every flag and lamp of the reply has been applied.
    if (letterAxis >= 0) poller_.statusWaitEnded(letterAxis);
}

void StatusWords::applyBusy(const StatusReading& r, int letterAxis) {
    if (r.busy) {
        if (letterAxis >= 0) poller_.statusHeard(letterAxis, true);
        return;
    }
    if (letterAxis >= 0) poller_.statusHeard(letterAxis, false);
    if (!run_.AutoStartBusy()) emit run_.programHomeCompleted(r.axis);
    emit run_.driveCompleted(r.axis);
    // The run lock is released only when neither axis is busy in the controller state.
    if (!state_.AxisBusy()[X] && !state_.AxisBusy()[Y]) run_.setRunLock(false);
}

void StatusWords::applyOwnRuns(const StatusReading& r) {
    const int A = r.axis;
    if (r.ownProgram) {
        run_.beginOwnRunDisplay();
        // The running signal repeats with each reply until a listener sets AutoPrgActive; the
        // ended signal likewise repeats until the flag is cleared.
        if (!run_.AutoPrgActive()[A]) emit run_.controllerProgramRunning(A);
        emit run_.ownProgramReported(A);
    } else if (run_.AutoPrgActive()[A]) {
        emit run_.controllerProgramEnded(A);
    }
    if (r.ownHome) {
        run_.beginOwnRunDisplay();
        if (!run_.AutoHomeActive()[A]) emit run_.controllerHomeRunning(A);
    } else if (run_.AutoHomeActive()[A]) {
        emit run_.controllerHomeEnded(A);
    }
}

}  // namespace kx4

/*
 * Runs one axis by combining its register file, motion model and program runner: commands start
 * motion or a program, and advance spends a time slice on program instructions, motion and timers
 * in turn. Inputs and the mode register are checked before motion starts and on each slice. Any
 * error goes through raise, which stops motion, ends the program and records the register that was
 * executing. instructionBusy_ ties a program instruction to the motion or timer that carries it
 * out.
 */
#include "SimAxis.h"

#include <algorithm>
#include <limits>

namespace kx4sim {

namespace {

// A program that loops without moving (JMP to itself) must not hang the
// simulator: it gets this many instructions per time slice.
constexpr int MaxInstructionsPerSlice = 1000;

constexpr quint16 LimitLevelHigh = 0x0002;  // ModeRegister bits
constexpr quint16 AlarmEnable = 0x0010;
constexpr quint16 AlarmLevelHigh = 0x0020;
constexpr quint16 SoftLimitDisabled = 0x2000;

constexpr quint8 LimitPlusInput = 0x10;
constexpr quint8 LimitMinusInput = 0x20;
constexpr quint8 AlarmInput = 0x40;
constexpr quint8 EmgInput = 0x80;

}  // namespace

int SimAxis::reportedSpeed() const {
    // Motion is not advanced while a program is paused (see advance), so the speed reads 0 then.
    return program_.paused() ? 0 : motion_.speedValue();
}

quint16 SimAxis::statusWord() const {
    quint16 word = inputs_;
    if (busy()) word |= BusyBit;
    if (paused()) word |= PauseBit;
    // Outputs go to bits 13..15, above the busy and pause bits; input levels fill bits 0..7.
    word |= quint16((outputs_ & 0x7) << 13);
    return word;
}

quint16 SimAxis::powerOnBits() const {
    return (powerOnProgram_ ? PowerOnProgramBit : 0) | (powerOnHome_ ? PowerOnHomeBit : 0);
}

double SimAxis::pulsesPerSecond(int speedValue) const {
    // A multiplier of 0 counts as 1: speed 10 with multiplier 10 gives 100 pulses per second.
    return double(speedValue) * std::max(1, regs_.speedMultiplier());
}

bool SimAxis::inputActive(quint8 mask, bool activeHigh) const {
    const bool high = inputs_ & mask;
    return high == activeHigh;
}

bool SimAxis::limitActive(int direction) const {
    const bool activeHigh = regs_.modeRegister() & LimitLevelHigh;
    return inputActive(direction > 0 ? LimitPlusInput : LimitMinusInput, activeHigh);
}

bool SimAxis::checkInputs() {
    // EMG is active low: a cleared bit raises the error.
    if (!(inputs_ & EmgInput)) {
        raise(EmgError);
        return true;
    }
    const quint16 mode = regs_.modeRegister();
    if ((mode & AlarmEnable) && inputActive(AlarmInput, mode & AlarmLevelHigh)) {
        raise(AlarmError);
        return true;
    }
    return false;
}

void SimAxis::applySoftLimits() {
    if (regs_.modeRegister() & SoftLimitDisabled) {
        motion_.setBounds(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    } else {
        motion_.setBounds(regs_.softLimitMinus(), regs_.softLimitPlus());
    }
}

void SimAxis::raise(quint8 error) {
    error_ |= error;
    if (program_.active()) {
        // Detail is 0x80 plus the register that was executing, e.g. 0x85 for register 5.
        detail_ = quint8(0x80 | (program_.currentRegister() & 0x3F));
        program_.end();
    }
    motion_.stop();
    instructionBusy_ = false;
    waitLeftMs_ = postWaitMs_ = 0;
    powerOnProgram_ = powerOnHome_ = false;
}

bool SimAxis::startMove(qint64 target, int speedValue) {
    if (checkInputs()) return false;
    const int direction = target < motion_.position() ? -1 : 1;
    // A move to the current position skips the limit test, so it can start even with a limit input
    // active.
    if (target != motion_.position() && limitActive(direction)) {
        raise(direction > 0 ? HardLimitPlus : HardLimitMinus);
        return false;
    }
    applySoftLimits();
    motion_.moveTo(target, pulsesPerSecond(speedValue), speedValue);
    return true;
}

void SimAxis::setSpeed(int value) {
    if (value <= 0) return;
    commandedSpeed_ = value;
    // While a program runs, its instructions pick their own drive speeds, so the value is only
    // stored for later drive commands.
    if (!program_.active()) motion_.changeSpeed(pulsesPerSecond(value), value);
}

void SimAxis::jog(int direction) {
    if (busy() || checkInputs()) return;
    if (limitActive(direction)) {
        raise(direction > 0 ? HardLimitPlus : HardLimitMinus);
        return;
    }
    applySoftLimits();
    motion_.jog(direction, pulsesPerSecond(commandedSpeed_), commandedSpeed_);
}

void SimAxis::moveBy(qint64 pulses) {
    if (busy() || pulses == 0) return;
    startMove(qint64(motion_.position()) + pulses, commandedSpeed_);
}

void SimAxis::home() {
    if (busy() || checkInputs()) return;
    const int high = regs_.homeHighSpeed();
    motion_.home(pulsesPerSecond(high), high, regs_.homeLowSpeed());
}

void SimAxis::stopHome() {
    if (program_.active() || motion_.kind() != MotionModel::Kind::Home) return;
    motion_.stop();
    powerOnHome_ = false;
}

void SimAxis::stop() {
    if (program_.active()) endProgram();
    motion_.stop();
    powerOnHome_ = false;
}

void SimAxis::clearPosition() {
    motion_.setPosition(0);
}

void SimAxis::reset() {
    program_.end();
    motion_.stop();
    instructionBusy_ = false;
    waitLeftMs_ = postWaitMs_ = 0;
    error_ = detail_ = 0;
    outputs_ = 0;
    powerOnProgram_ = powerOnHome_ = false;
}

void SimAxis::runProgram(int reg) {
    if (reg < 0 || reg >= ProgramRunner::ProgramRegisters) return;
    // A paused program may be replaced; a running one, or a move the program did not start, blocks
    // the command.
    if (program_.running() || (motion_.active() && !program_.active())) return;
    endProgram();
    program_.start(reg);
}

void SimAxis::stepProgram(int reg) {
    if (reg < 0 || reg >= ProgramRunner::ProgramRegisters) return;
    if (program_.running() || (motion_.active() && !program_.active())) return;
    // Unlike runProgram this does not end a paused program, so PST on it goes on from its current
    // register.
    program_.step(reg);
}

void SimAxis::pauseProgram() {
    program_.pause();
}

void SimAxis::resumeProgram() {
    program_.resume();
}

void SimAxis::endProgram() {
    if (!program_.active()) return;
    program_.end();
    if (instructionBusy_) motion_.stop();
    instructionBusy_ = false;
    waitLeftMs_ = postWaitMs_ = 0;
    powerOnProgram_ = false;
}

void SimAxis::startPowerOnProgram() {
    runProgram(0);
    // The flag is set only when runProgram accepted the start.
    powerOnProgram_ = program_.active();
}

void SimAxis::startPowerOnHome() {
    home();
    powerOnHome_ = motion_.kind() == MotionModel::Kind::Home;
}

void SimAxis::setInputs(quint8 levels) {
    inputs_ = levels;
}

void SimAxis::setErrors(quint8 error, quint8 detail) {
    error_ = error;
    detail_ = detail;
}

void SimAxis::setOutputs(quint8 bits) {
    outputs_ = bits & 0x7;
}

void SimAxis::finishInstruction() {
    instructionBusy_ = false;
    program_.completeCurrent();
}

void SimAxis::onMotionEnded(MotionModel::Kind kind) {
    if (kind == MotionModel::Kind::Home) powerOnHome_ = false;
    // Stopping at a soft bound is an error unless soft limits are disabled; raise ends the
    // program, so no post timer runs.
    if (motion_.stoppedAtBound() && !(regs_.modeRegister() & SoftLimitDisabled)) {
        raise(motion_.direction() > 0 ? SoftLimitPlus : SoftLimitMinus);
        return;
    }
    if (!instructionBusy_) return;
    // A move with a post timer turns into a wait; the instruction finishes when that wait runs out
    // in advance.
    if (postWaitMs_ > 0) {
        waitLeftMs_ = postWaitMs_;
        postWaitMs_ = 0;
    } else {
        finishInstruction();
    }
}

void SimAxis::execute(const ProgramRunner::Step& step) {
    using Step = ProgramRunner::Step;
    switch (step.kind) {
        case Step::Move: {
            const qint64 target =
                step.absolute ? qint64(step.pulses) : qint64(motion_.position()) + step.pulses;
            postWaitMs_ = regs_.postTimerMs(step.timer);
            // startMove returns false only after raise has ended the program, so the runner is not
            // left waiting.
            instructionBusy_ = startMove(target, regs_.driveSpeed(step.speed));
            break;
        }
        case Step::Home: {
            const int high = regs_.homeHighSpeed();
            motion_.home(pulsesPerSecond(high), high, regs_.homeLowSpeed());
            postWaitMs_ = 0;
            instructionBusy_ = true;
            break;
        }
        case Step::Wait:
            waitLeftMs_ = step.waitMs;
            instructionBusy_ = true;
            // TIM 0 completes here so the loop fetches the next instruction at once.
            if (waitLeftMs_ == 0) finishInstruction();
            break;
        case Step::Ended:
            powerOnProgram_ = false;
            break;
        case Step::Fault:
            // fetch has already ended the program; detail encodes the faulting register as raise
            // does.
            error_ |= ProgramError;
            detail_ = quint8(0x80 | (step.reg & 0x3F));
            powerOnProgram_ = false;
            break;
        case Step::Immediate:
        case Step::Hold:
            break;
    }
}

void SimAxis::advance(qint64 ms) {
    if (checkInputs()) return;
    // Home searches are exempt from the hard-limit test while moving.
    if (motion_.active() && motion_.kind() != MotionModel::Kind::Home &&
        limitActive(motion_.direction())) {
        raise(motion_.direction() > 0 ? HardLimitPlus : HardLimitMinus);
    }
    qint64 left = ms;
    int instructions = 0;
    for (;;) {
        if (program_.running() && !instructionBusy_) {
            // Only fetches are counted, so a program looping without moving stops after 1000
            // instructions and goes on next slice.
            if (++instructions > MaxInstructionsPerSlice) break;
            execute(program_.fetch(regs_));
            continue;
        }
        // Instructions above run even with no time left; moves and timers stop once the slice is
        // spent or the program is paused.
        if (left <= 0 || program_.paused()) break;
        if (motion_.active()) {
            const auto kind = motion_.kind();
            // The time the motion reports using comes off the slice, and the loop goes on with
            // what is left.
            left -= motion_.advance(left);
            if (!motion_.active()) onMotionEnded(kind);
            continue;
        }
        if (instructionBusy_) {
            const qint64 used = std::min(left, waitLeftMs_);
            waitLeftMs_ -= used;
            left -= used;
            if (waitLeftMs_ == 0) finishInstruction();
            continue;
        }
        break;
    }
}

}  // namespace kx4sim

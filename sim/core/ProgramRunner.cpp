/*
 * Steps through a stored program one instruction per fetch, keeping the program counter, a budget
 * for single stepping and a stack of open repeat loops. Instant instructions move the counter
 * inside fetch; moves, home searches and timers come back as a Step and leave the counter in place
 * until the axis calls completeCurrent.
 */
#include "ProgramRunner.h"

#include "RegisterFile.h"

namespace kx4sim {

namespace {

// A REP that would open a ninth loop faults instead.
constexpr std::size_t MaxRepeatNesting = 8;

}  // namespace

void ProgramRunner::start(int reg) {
    active_ = true;
    paused_ = false;
    pc_ = reg;
    stepBudget_ = -1;
    repeats_.clear();
}

void ProgramRunner::step(int reg) {
    // A program held after a step goes on from where it stopped; the
    // register only counts when no program is under way.
    if (!active_) {
        start(reg);
    }
    paused_ = false;
    // fetch spends this budget on one instruction and then answers Hold, which leaves the program
    // paused at the next register.
    stepBudget_ = 1;
}

void ProgramRunner::pause() {
    if (active_) paused_ = true;
}

void ProgramRunner::resume() {
    if (!active_) return;
    paused_ = false;
    stepBudget_ = -1;
}

void ProgramRunner::end() {
    active_ = false;
    paused_ = false;
    repeats_.clear();
}

void ProgramRunner::completeCurrent() {
    if (active_) ++pc_;
}

ProgramRunner::Step ProgramRunner::fault() {
    Step s;
    s.kind = Step::Fault;
    s.reg = pc_;
    end();
    return s;
}

ProgramRunner::Step ProgramRunner::fetch(const RegisterFile& regs) {
    Step s;
    s.reg = pc_;
    if (stepBudget_ == 0) {
        paused_ = true;
        s.kind = Step::Hold;
        return s;
    }
    if (pc_ < 0 || pc_ >= ProgramRegisters) return fault();
    if (stepBudget_ > 0) --stepBudget_;

    const quint32 word = regs.read32(pc_);
    const quint32 code = word >> 24;
    switch (code) {
        case 0xC0:  // NOP
        case 0xC2:  // IJP: no connector inputs are wired in the simulator
        case 0xC3:  // OUT
        case 0xC4:  // OTP
            ++pc_;
            return s;
        case 0xC1:
        case 0xD1:
        case 0xE1:
        case 0xF1:
            s.kind = Step::Home;
            return s;
        case 0xC5:  // JMP
            pc_ = int(word & 0x3F);
            return s;
        case 0xC6:  // REP
            if (repeats_.size() >= MaxRepeatNesting) return fault();
            repeats_.push_back({pc_ + 1, int((word >> 16) & 0xFF)});
            ++pc_;
            return s;
        case 0xC7:  // RPE
            if (repeats_.empty()) return fault();
            // A count of n runs the body n times: REP 3 pushes 3, each RPE drops it to 2 and then
            // 1 with a jump back, and pops it at 0. A count of 0 or 1 runs the body once.
            if (--repeats_.back().left > 0) {
                pc_ = repeats_.back().firstReg;
            } else {
                repeats_.pop_back();
                ++pc_;
            }
            return s;
        case 0xC8:  // TIM
            s.kind = Step::Wait;
            s.waitMs = int(word & 0xFFFF);
            return s;
        case 0xDF:  // END
            s.kind = Step::Ended;
            end();
            return s;
        default:
            break;
    }
    if (code & 0x80) return fault();  // a free register or an unknown code
    s.kind = Step::Move;
    // Example: code byte 0x0B gives absolute, speed ((0x0B & 0x06) >> 1) + 1 = 2 and timer (0x0B &
    // 0x18) >> 3 = 1; the low 24 bits are the signed pulse count.
    s.absolute = code & 0x01;
    s.speed = int((code & 0x06) >> 1) + 1;
    s.timer = int((code & 0x18) >> 3);
    s.pulses = signExtend24(word);
    return s;
}

}  // namespace kx4sim

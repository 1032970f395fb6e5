#pragma once

#include <QtGlobal>
#include <vector>

namespace kx4sim {

class RegisterFile;

// Executes the program stored in registers 0..63 of one axis, one
// instruction at a time. Instructions that take time (moves, home search,
// timer) are handed to the axis as a Step; the axis reports back with
// completeCurrent() when that step is over.
class ProgramRunner {
public:
    static constexpr int ProgramRegisters = 64;

    struct Step {
        enum Kind {
            Immediate,  // executed at once (NOP, JMP, REP, RPE and the I/O commands)
            Move,       // ABS or INC: move, then wait the post timer
            Home,       // HOM
            Wait,       // TIM
            Hold,       // a single step is done: the program pauses
            Ended,      // END
            Fault       // no valid instruction at register `reg`
        };
        Kind kind = Immediate;
        int reg = 0;
        bool absolute = false;
        qint32 pulses = 0;
        int speed = 1;  // drive speed 1..4
        int timer = 0;  // post timer 0..3
        int waitMs = 0;
    };

    bool active() const { return active_; }
    bool paused() const { return active_ && paused_; }
    bool running() const { return active_ && !paused_; }
    // The register being executed, or the one that executes next.
    int currentRegister() const { return pc_; }

    void start(int reg);  // PRG
    void step(int reg);   // PST: one instruction, then pause
    void pause();         // PSP
    void resume();        // PRS
    void end();           // EDP, RST or a fault

    // Executes the instruction at the current register.
    Step fetch(const RegisterFile& regs);
    // The Move, Home or Wait step handed out by fetch() has finished.
    void completeCurrent();

private:
    struct Repeat {
        int firstReg;
        int left;
    };

    Step fault();

    bool active_ = false;
    bool paused_ = false;
    int pc_ = 0;
    int stepBudget_ = -1;  // instructions left before pausing; -1 runs freely
    std::vector<Repeat> repeats_;
};

}  // namespace kx4sim

#pragma once

#include "MotionModel.h"
#include "ProgramRunner.h"
#include "RegisterFile.h"

namespace kx4sim {

// One axis of the controller: its registers, motion, program, inputs,
// outputs and error state, as reported by INR, ERD, IDC, POS and SPD.
class SimAxis {
public:
    // Bits of the status word (first word of the INR reply).
    static constexpr quint16 BusyBit = 0x0800;
    static constexpr quint16 PauseBit = 0x1000;
    // Error byte bits (ERD).
    static constexpr quint8 SoftLimitPlus = 0x01;
    static constexpr quint8 SoftLimitMinus = 0x02;
    static constexpr quint8 HardLimitPlus = 0x04;
    static constexpr quint8 HardLimitMinus = 0x08;
    static constexpr quint8 AlarmError = 0x10;
    static constexpr quint8 EmgError = 0x20;
    static constexpr quint8 ProgramError = 0x40;
    static constexpr quint8 HomeError = 0x80;
    // Second INR word: runs the controller started by itself at power-on.
    static constexpr quint16 PowerOnHomeBit = 0x4000;
    static constexpr quint16 PowerOnProgramBit = 0x8000;

    RegisterFile& registers() { return regs_; }
    const RegisterFile& registers() const { return regs_; }

    qint32 position() const { return motion_.position(); }
    int reportedSpeed() const;
    bool busy() const { return motion_.active() || program_.active(); }
    bool paused() const { return program_.paused(); }
    quint16 statusWord() const;
    quint16 powerOnBits() const;
    quint8 errorByte() const { return error_; }
    quint8 detailByte() const { return detail_; }
    int executingRegister() const { return program_.currentRegister(); }

    // Drive commands. A drive command for an axis that runs a program or a
    // home search is ignored, as is one the axis's state forbids.
    void setSpeed(int value);
    void jog(int direction);
    void moveBy(qint64 pulses);
    void home();
    void stopHome();
    void stop();
    void clearPosition();
    void setPosition(qint32 pulses) { motion_.setPosition(pulses); }
    void reset();

    void runProgram(int reg);
    void stepProgram(int reg);
    void pauseProgram();
    void resumeProgram();
    void endProgram();
    void startPowerOnProgram();
    void startPowerOnHome();

    // Input levels (bits 0..7 of the status word, 1 = high); all high at start.
    void setInputs(quint8 levels);
    quint8 inputs() const { return inputs_; }
    void setErrors(quint8 error, quint8 detail);
    // Out0, Drive, Error in bits 0..2.
    void setOutputs(quint8 bits);

    void advance(qint64 ms);

private:
    double pulsesPerSecond(int speedValue) const;
    bool inputActive(quint8 mask, bool activeHigh) const;
    bool limitActive(int direction) const;
    // Raises the errors that inputs cause now; true when motion must not run.
    bool checkInputs();
    bool startMove(qint64 target, int speedValue);
    void applySoftLimits();
    void raise(quint8 error);
    void onMotionEnded(MotionModel::Kind kind);
    void finishInstruction();
    void execute(const ProgramRunner::Step& step);

    RegisterFile regs_;
    MotionModel motion_;
    ProgramRunner program_;
    int commandedSpeed_ = 100;
    quint8 inputs_ = 0xFF;
    quint8 outputs_ = 0;
    quint8 error_ = 0;
    quint8 detail_ = 0;
    bool powerOnProgram_ = false;
    bool powerOnHome_ = false;
    // The program instruction in progress (move, home or timer).
    bool instructionBusy_ = false;
    qint64 waitLeftMs_ = 0;
    qint64 postWaitMs_ = 0;
};

}  // namespace kx4sim

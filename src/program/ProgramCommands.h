#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <array>

namespace kx4 {

// The twelve program commands: the code byte in bits 31-24 of a register
// value, the cells each one fills and the checks its data passes. The move
// commands (ABS, INC) carry their flags in the code byte instead of a fixed code.
enum class ProgramCommand { ABS, INC, NOP, HOM, IJP, OUT, OTP, JMP, REP, RPE, TIM, END };

// What a data value must hold (the checks of a row before it is stored or sent).
enum class DataKind {
    None,
    MoveData,      // user units that convert to a 24-bit pulse count
    Register,      // 0 to 63
    InputNumber,   // 0-3, 10-13, 20-24 (2-axis); 0-3, 20-24 (1-axis)
    Value16,       // 0 to 65535
    RepeatCount,   // 1 to 255
    OutputState,   // 0 or 1
    OutputNumber,  // 0 or 10 (2-axis); 0 (1-axis)
};

struct ProgramCommandSpec {
    ProgramCommand command;
    QLatin1String name;
    quint8 code;       // the code byte; ABS and INC only set bit 24 (ABS) themselves
    DataKind data;     // the Data cell, or the part before the "-"
    DataKind subData;  // the part after the "-" (IJP, OUT, OTP), else None
    bool moveFlags;    // Speed, Timer, End P and Both cells (ABS, INC)
    bool homeFlags;    // End P and Both cells only (HOM)
    bool pairData() const { return subData != DataKind::None; }
};

const std::array<ProgramCommandSpec, 12>& ProgramCommands();

// The command named exactly by the text (upper case, no blanks); nullptr for
// any other text, the empty one included.
const ProgramCommandSpec* FindProgramCommand(const QString& name);

}  // namespace kx4

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "link/ParamDefaults.h"
#include "program/ProgramRow.h"

namespace kx4 {

struct ControllerState;
class ProgramTable;

// The 32-bit register value of one axis's cells. A free register (empty or
// unknown command) is FFFFFFFF. Moves convert their user units with the
// axis's scale. Each number keeps to its bit field: a value beyond the field
// becomes the nearest one it can hold, so nothing spills into a neighbouring
// field or the code byte. Both counts only on X of the 2-axis model.
quint32 EncodeProgramCells(const ControllerState& state, const ParamValues& values, int axis,
                           const ProgramRow& cells);
// The same for the axis's cells of a register of the table.
quint32 EncodeProgramRow(const ControllerState& state, const ParamValues& values,
                         const ProgramTable& table, int axis, int reg);

// A register's read data: exactly 8 hexadecimal digits; nothing otherwise.
std::optional<quint32> ProgramRegisterValue(const QString& text);

// The command name of a register value; empty for FFFFFFFF and for a code
// that names no command.
QString DecodeCommand(quint32 value);

struct MoveFlags {
    int speed = 1;  // 1 to 4
    int timer = 0;  // 0 to 3
    int endP = 0;
    int both = 0;
};
MoveFlags DecodeMoveFlags(quint32 value);
// The move amount of an ABS or INC value: bits 23-0 sign-extended.
qint32 DecodeMoveData(quint32 value);

// The fields of the other commands, numbered as the upload names them.
enum class FieldKind {
    Register = 2,     // bits 7-0 AND 3F: JMP register, IJP register
    Number = 3,       // bits 23-16 AND 3F: IJP input, OUT and OTP output
    Value16 = 4,      // bits 15-0: TIM value, OTP value
    RepeatCount = 5,  // bits 23-16: REP count
    OutputState = 6,  // bit 23: OUT state
};
int DecodeField(FieldKind kind, quint32 value);

// The upload fields of a register's read data: command and the fields it
// has. Move data is the pulse count as plain digits; TIM is grouped ("1,500").
// Data that is not 8 hexadecimal digits reads as a free register.
ProgramRow DecodeProgramRegister(const QString& data);

// The cells of an uploaded row as the table shows them: blanks trimmed, and
// the pulse count of a move in the axis's user units.
ProgramRow UploadedRowCells(const ParamValues& values, int axis, const ProgramRow& fields);

}  // namespace kx4

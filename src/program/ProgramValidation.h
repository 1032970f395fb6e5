#pragma once

#include <QList>
#include <QString>

#include "link/ControllerState.h"
#include "link/ParamDefaults.h"
#include "program/ProgramCommands.h"

namespace kx4 {

class ProgramTable;

// The entries of one row of one axis as the checks read them. For IJP, OUT
// and OTP the data is the part before the "-" and subData the part after it.
struct ProgramInput {
    QString command, data, subData, speed, timer, endP, both;
};

// The message numbers of the failed checks of a row, in the order found
// (116 not a number, 117 out of its limits, 120 no "-", 124 an empty item).
using CheckFailures = QList<int>;

// True when the text is a number within the kind's limits (digit grouping
// accepted; decimals pass when the value lies within them). Appends the
// failure's message number otherwise.
bool CheckDataRange(const ControllerState& state, const ParamValues& values, DataKind kind,
                    const QString& text, int axis, CheckFailures* failures);

// True when the row's entries suit its command; every failure is appended.
// A move checks its data and its items; a pair checks its second number only
// when the first passed. Unknown commands and free rows are valid.
bool CheckInput(const ControllerState& state, const ParamValues& values, int axis,
                const ProgramInput& input, CheckFailures* failures);

// Checks the axis's cells of one register as they stand in the table and
// appends the message number of every failure. True when the row passes.
bool CheckRegister(const ControllerState& state, const ParamValues& values,
                   const ProgramTable& table, int axis, int reg, CheckFailures* failures);

// One report line: "REG NO:7 X Please input number within the limits." and CR LF.
QString FormatErrMsg(int regNo, int axis, const QString& errMsg);

// Checks every register of the chosen axes, X first, and appends one report
// line per failure. True when every row passed.
bool CheckProgramBeforeDownload(const ControllerState& state, const ParamValues& values,
                                const ProgramTable& table, const AxisFlags& axes, QString* report);

}  // namespace kx4

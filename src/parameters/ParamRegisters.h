#pragma once

#include <QString>
#include <QtGlobal>

#include "link/RegisterTransactions.h"
#include "parameters/ParamMap.h"

namespace kx4 {

class Host;

// The parameter area on the wire: its write commands and the transactions of
// an upload and a download.

// A parameter register in 16-bit numbering: the position registers as their
// whole 32-bit register (half the number), every other one as 16 bits.
QString WriteParamRegisterCommand(const QString& axis, int reg16, qint64 value);

// One parameter write with retries, answered by "IXS" or "IHS".
RegisterTransactions::Outcome WriteParamTransaction(RegisterTransactions& registers,
                                                    const QString& axis, int reg16, qint64 value,
                                                    RegisterTransactions::Cancel cancel);

// Reads the 32-bit registers 114 to 127 of the axis into its column of the
// table. False on cancel or on a register that stayed unanswered (after
// message 146); nothing after that register is read.
bool ReadParamRegisters(Host& host, int axis, ParamRegisterTable& table);

}  // namespace kx4

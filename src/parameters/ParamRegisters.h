#pragma once

#include <QString>
#include <QtGlobal>

#include "link/RegisterTransactions.h"
#include "parameters/ParamMap.h"

namespace kx4 {

class CancelToken;

// The parameter area on the wire: its write commands and one write.

// A parameter register in 16-bit numbering: the position registers as their
// whole 32-bit register (half the number), every other one as 16 bits.
QString WriteParamRegisterCommand(const QString& axis, int reg16, qint64 value);

// One parameter write with retries, answered by "IXS" or "IHS".
RegisterTransactions::Outcome WriteParamTransaction(RegisterTransactions& registers,
                                                    const QString& axis, int reg16, qint64 value,
                                                    const CancelToken* cancel);

}  // namespace kx4

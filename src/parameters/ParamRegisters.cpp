/*
 * Builds the write command for one parameter register and sends it as a single transaction.
 */
#include "parameters/ParamRegisters.h"

#include "link/RegisterCommands.h"

namespace kx4 {

QString WriteParamRegisterCommand(const QString& axis, int reg16, qint64 value) {
    // Example: 244 is written as 32-bit register 122, while 230 stays 16-bit register 230.
    return IsWholeRegister32(reg16) ? WriteRegister32Command(axis, reg16 / 2, value)
                                    : WriteRegister16Command(axis, reg16, value);
}

RegisterTransactions::Outcome WriteParamTransaction(RegisterTransactions& registers,
                                                    const QString& axis, int reg16, qint64 value,
                                                    const CancelToken* cancel) {
    // Either reply completes the write, and the cancel token is passed through unchanged.
    return registers.Transact(WriteParamRegisterCommand(axis, reg16, value),
                              {QStringLiteral("IXS"), QStringLiteral("IHS")}, cancel);
}

}  // namespace kx4

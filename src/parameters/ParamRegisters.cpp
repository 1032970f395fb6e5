#include "parameters/ParamRegisters.h"

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/RegisterCommands.h"

namespace kx4 {

QString WriteParamRegisterCommand(const QString& axis, int reg16, qint64 value) {
    return IsWholeRegister32(reg16) ? WriteRegister32Command(axis, reg16 / 2, value)
                                    : WriteRegister16Command(axis, reg16, value);
}

RegisterTransactions::Outcome WriteParamTransaction(RegisterTransactions& registers,
                                                    const QString& axis, int reg16, qint64 value,
                                                    RegisterTransactions::Cancel cancel) {
    return registers.Transact(WriteParamRegisterCommand(axis, reg16, value),
                              {QStringLiteral("IXS"), QStringLiteral("IHS")}, cancel);
}

bool ReadParamRegisters(Host& host, int axis, ParamRegisterTable& table) {
    using Outcome = RegisterTransactions::Outcome;
    const QString letter = axisLetter(axis);
    host.link.DrainInput();
    for (int row = 0; row < kParamBlockCount; ++row) {
        if (host.state.TransferCancel) return false;
        host.registers.AdvanceProgress();
        QString data;
        const Outcome outcome =
            host.registers.ReadRegister32(letter, kParamBlockFirst + row, &data);
        if (outcome == Outcome::Cancelled) return false;
        if (outcome == Outcome::Unanswered) {
            host.prompter().inform(LoadMessage(kUploadNoResponse), PromptIcon::Exclamation);
            return false;
        }
        table[axis][row] = data;
    }
    return true;
}

}  // namespace kx4

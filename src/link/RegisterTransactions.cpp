#include "link/RegisterTransactions.h"

#include "base/EventWait.h"
#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/RegisterCommands.h"
#include "link/TransferProgress.h"

namespace kx4 {

namespace {

const QString kRead = QStringLiteral("IXR");
const QString kWrite32 = QStringLiteral("IXS");
const QString kWrite16 = QStringLiteral("IHS");

}  // namespace

RegisterTransactions::RegisterTransactions(ControllerState& state, Link& link, Prompter& prompter)
    : state_(state), link_(link), prompter_(prompter) {}

RegisterTransactions::Outcome RegisterTransactions::Transact(const QString& command,
                                                             const QStringList& replyNames,
                                                             Cancel cancel) {
    const auto answered = [&] { return replyNames.contains(state_.RegisterReply.left(3)); };
    const auto cancelled = [&] { return cancel == Cancel::Honoured && state_.TransferCancel; };
    state_.RegisterReply.clear();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (cancelled()) return Outcome::Cancelled;
        link_.SendCommand(command);
        WaitUntil([&] { return answered() || cancelled(); }, kReplyMs);
        if (cancelled()) return Outcome::Cancelled;
        if (answered()) return Outcome::Answered;
    }
    return Outcome::Unanswered;
}

bool RegisterTransactions::WriteRegister32(const QString& axis, int reg32, qint64 value) {
    return link_.SendCommand(WriteRegister32Command(axis, reg32, value));
}

bool RegisterTransactions::WriteParamRegister(const QString& axis, int reg16, qint64 value) {
    return link_.SendCommand(WriteParamRegisterCommand(axis, reg16, value));
}

RegisterTransactions::Outcome RegisterTransactions::ReadRegister32(const QString& axis, int reg32,
                                                                   QString* data) {
    const Outcome outcome = Transact(ReadRegisterCommand(axis, reg32), {kRead}, Cancel::Honoured);
    if (outcome == Outcome::Answered && data) *data = RegisterReplyData(state_.RegisterReply);
    return outcome;
}

RegisterTransactions::Outcome RegisterTransactions::WriteParamTransaction(const QString& axis,
                                                                          int reg16, qint64 value,
                                                                          Cancel cancel) {
    return Transact(WriteParamRegisterCommand(axis, reg16, value), {kWrite32, kWrite16}, cancel);
}

bool RegisterTransactions::ReadParamRegisters(int axis, ParamRegisterTable& table) {
    const QString letter = axisLetter(axis);
    link_.DrainInput();
    for (int row = 0; row < kParamBlockCount; ++row) {
        if (state_.TransferCancel) return false;
        AdvanceProgress();
        QString data;
        const Outcome outcome = ReadRegister32(letter, kParamBlockFirst + row, &data);
        if (outcome == Outcome::Cancelled) return false;
        if (outcome == Outcome::Unanswered) {
            prompter_.inform(LoadMessage(146), PromptIcon::Exclamation);
            return false;
        }
        table[axis][row] = data;
    }
    return true;
}

void RegisterTransactions::AdvanceProgress() {
    if (progress_) progress_->advance();
}

}  // namespace kx4

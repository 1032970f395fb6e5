/*
 * Runs register commands over the link with retries and keeps the last register reply, which the
 * reply dispatcher stores through replyHeard during a wait. Transact sends the command, waits, and
 * checks whether the stored reply answers it. ReadRegister32 wraps Transact for reads and takes
 * the data from that reply, while writes are sent without waiting.
 */
#include "link/RegisterTransactions.h"

#include "base/CancelToken.h"
#include "base/EventWait.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/RegisterAddress.h"
#include "link/RegisterCommands.h"

namespace kx4 {

namespace {

const QString kRead = QStringLiteral("IXR");

}  // namespace

RegisterTransactions::RegisterTransactions(const ControllerState& state, Link& link)
    : state_(state), link_(link) {}

RegisterTransactions::Outcome RegisterTransactions::Transact(const QString& command,
                                                             const QStringList& replyNames,
                                                             const CancelToken* cancel) {
    // Only a reply naming this command's axis and register answers it: one
    // that comes after its own request gave up must not count for this one.
    const auto answered = [&] {
        return AnswersRegisterCommand(registerReply_, command, replyNames);
    };
    // With no token a transfer is never cancelled, even after the link drops; with a token, either
    // a request or a lost connection stops it.
    const auto cancelled = [&] { return cancel && (cancel->requested() || !state_.Connected()); };
    registerReply_.clear();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (cancelled()) return Outcome::Cancelled;
        link_.SendCommand(command);
        WaitUntil([&] { return answered() || cancelled(); }, kReplyMs);
        // Cancellation is checked before the answer, so a reply that arrives together with a
        // cancel still gives Cancelled.
        if (cancelled()) return Outcome::Cancelled;
        if (answered()) return Outcome::Answered;
    }
    return Outcome::Unanswered;
}

void RegisterTransactions::WriteRegister32(const QString& axis, int reg32, qint64 value) {
    link_.SendCommand(WriteRegister32Command(axis, reg32, value));
}

RegisterTransactions::Outcome RegisterTransactions::ReadRegister32(const QString& axis, int reg32,
                                                                   QString* data,
                                                                   const CancelToken* cancel) {
    const Outcome outcome = Transact(ReadRegisterCommand(axis, reg32), {kRead}, cancel);
    if (outcome == Outcome::Answered && data) *data = RegisterReplyData(registerReply_);
    return outcome;
}

}  // namespace kx4

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kx4 {

class Link;
class TransferProgress;
struct ControllerState;

// Register reads and writes with their retries: each register command is sent
// up to three times, waiting 100 ms for its reply each time. The reply arrives
// through the reply dispatcher in RegisterReply while the wait handles events;
// it counts only when it names the command's axis and register, so a reply to
// an earlier register that gave up is passed over. RegisterReply is cleared
// once per register, so a late answer to an earlier attempt of the same
// register counts.
class RegisterTransactions {
public:
    RegisterTransactions(ControllerState& state, Link& link);

    static constexpr int kAttempts = 3;
    static constexpr int kReplyMs = 100;

    enum class Outcome { Answered, Unanswered, Cancelled };
    // A transfer stops on TransferCancel; a single write runs to its end.
    enum class Cancel { Honoured, Ignored };

    // Sends the command until a reply of one of the names arrives.
    Outcome Transact(const QString& command, const QStringList& replyNames, Cancel cancel);

    // Sends one write, no waiting.
    void WriteRegister32(const QString& axis, int reg32, qint64 value);

    // One read with retries; the data in *data when answered.
    Outcome ReadRegister32(const QString& axis, int reg32, QString* data);

    // The progress window of the running transfer, or none.
    void setProgress(TransferProgress* progress) { progress_ = progress; }
    void AdvanceProgress();

private:
    ControllerState& state_;
    Link& link_;
    TransferProgress* progress_ = nullptr;
};

}  // namespace kx4

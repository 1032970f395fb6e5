#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kx4 {

class CancelToken;
class Link;
struct ControllerState;

// Register reads and writes with their retries: each register command is sent
// up to three times, waiting 100 ms for its reply each time. The reply arrives
// through the reply dispatcher into RegisterReply while the wait handles events;
// it counts only when it names the command's axis and register, so a reply to
// an earlier register that gave up is passed over. RegisterReply is cleared
// once per register, so a late answer to an earlier attempt of the same
// register counts.
class RegisterTransactions {
public:
    RegisterTransactions(const ControllerState& state, Link& link);

    static constexpr int kAttempts = 3;
    static constexpr int kReplyMs = 100;

    enum class Outcome { Answered, Unanswered, Cancelled };

    // Sends the command until a reply of one of the names arrives. A transfer
    // passes its run's token: the wait ends once it is asked or the link is
    // gone (Cancelled). A single write passes none and runs to its end.
    Outcome Transact(const QString& command, const QStringList& replyNames,
                     const CancelToken* cancel);

    // Sends one write, no waiting.
    void WriteRegister32(const QString& axis, int reg32, qint64 value);

    // One read with retries; the data in *data when answered.
    Outcome ReadRegister32(const QString& axis, int reg32, QString* data,
                           const CancelToken* cancel);

    // A register reply was heard (the reply dispatcher).
    void replyHeard(const QString& line) { registerReply_ = line; }
    // The last register reply, whole.
    const QString& RegisterReply() const { return registerReply_; }

private:
    const ControllerState& state_;
    Link& link_;
    QString registerReply_;
};

}  // namespace kx4

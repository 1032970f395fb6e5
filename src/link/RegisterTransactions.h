#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "parameters/ParamMap.h"

namespace kx4 {

class Link;
class Prompter;
class TransferProgress;
struct ControllerState;

// Register reads and writes with their retries: each register command is sent
// up to three times, waiting 100 ms for its reply each time. The reply is
// recognised by its first three characters; it arrives through the reply
// dispatcher in RegisterReply while the wait handles events. RegisterReply is
// cleared once per register, so a late answer to an earlier attempt counts.
class RegisterTransactions {
public:
    RegisterTransactions(ControllerState& state, Link& link, Prompter& prompter);

    static constexpr int kAttempts = 3;
    static constexpr int kReplyMs = 100;

    enum class Outcome { Answered, Unanswered, Cancelled };
    // A transfer stops on TransferCancel; a single write runs to its end.
    enum class Cancel { Honoured, Ignored };

    // Sends the command until a reply of one of the names arrives.
    Outcome Transact(const QString& command, const QStringList& replyNames, Cancel cancel);

    // Sends one write, no waiting. True once the line is handed to the link.
    bool WriteRegister32(const QString& axis, int reg32, qint64 value);
    bool WriteParamRegister(const QString& axis, int reg16, qint64 value);

    // One read with retries; the data in *data when answered.
    Outcome ReadRegister32(const QString& axis, int reg32, QString* data);
    // One parameter write with retries, answered by "IXS" or "IHS".
    Outcome WriteParamTransaction(const QString& axis, int reg16, qint64 value, Cancel cancel);

    // Reads the 32-bit registers 114 to 127 of the axis into its column of the
    // table. False on cancel or on a register that stayed unanswered (after
    // message 146); nothing after that register is read.
    bool ReadParamRegisters(int axis, ParamRegisterTable& table);

    // The progress window of the running transfer, or none.
    void setProgress(TransferProgress* progress) { progress_ = progress; }
    void AdvanceProgress();

private:
    ControllerState& state_;
    Link& link_;
    Prompter& prompter_;
    TransferProgress* progress_ = nullptr;
};

}  // namespace kx4

#include "program/ProgramRowSender.h"

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

ProgramRowSender::ProgramRowSender(Host& host, ProgramTransfer& transfer, QObject* parent)
    : QObject(parent), host_(host), transfer_(transfer) {}

void ProgramRowSender::SendRows(const EditedRows& rows, const Sending& sending) {
    // A waiting job for the same rows is replaced: a job reads the table when
    // it runs, so the newer one writes everything the older one would have.
    const QString key = QStringLiteral("program %1-%2 %3")
                            .arg(rows.firstReg)
                            .arg(rows.lastReg)
                            .arg(int(rows.halves[0]) + 2 * int(rows.halves[1]));
    host_.singleWrites.enqueue(key, [this, rows, sending] { sendNow(rows, sending); });
}

void ProgramRowSender::SendRow(int axis, int reg) {
    EditedRows rows{reg, reg, {}};
    rows.halves[axis] = true;
    SendRows(rows);
}

void ProgramRowSender::sendNow(const EditedRows& rows, const Sending& sending) {
    const auto failed = [this](const ProgramOutcome& outcome) {
        if (!outcome.message.isEmpty()) emit rowFailed(outcome);
    };
    if (!host_.state.Connected()) {
        // Nothing is written: the changed halves are marked.
        transfer_.SendEditedRows(rows, sending, failed);
        return;
    }
    CommandBracket bracket(host_);
    transfer_.SendEditedRows(rows, sending, failed);
}

bool ProgramRowSender::writing() const {
    return host_.singleWrites.busy();
}

}  // namespace kx4

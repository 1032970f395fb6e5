/*
 * Moves program rows between the table and the controller's registers. Uploaded fields are
 * converted and stored in one go per axis. Single rows are encoded from the table and written with
 * one register transaction each. Each transaction's result becomes a ProgramOutcome.
 * SendEditedRows walks an EditedRows range and marks an axis dirty in ProgramMarks whenever one of
 * its rows could not be sent.
 */
#include "program/ProgramTransfer.h"

#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/RegisterCommands.h"
#include "link/RegisterTransactions.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramMarks.h"

namespace kx4 {

namespace {

// Answered and Cancelled map straight across with no message. Unanswered leaves the switch and
// falls through to the last return.
ProgramOutcome outcomeOf(RegisterTransactions::Outcome outcome, int axis, int reg,
                         int noResponseMessage) {
    switch (outcome) {
        case RegisterTransactions::Outcome::Answered:
            return {ProgramOutcome::Done, axis, reg, {}};
        case RegisterTransactions::Outcome::Cancelled:
            return {ProgramOutcome::Cancelled, axis, reg, {}};
        case RegisterTransactions::Outcome::Unanswered:
            break;
    }
    // Only an unanswered transaction carries text: the caller's message number, loaded as the
    // operator's message.
    return {ProgramOutcome::Unanswered, axis, reg, LoadMessage(noResponseMessage)};
}

}  // namespace

void StoreUploadedAxis(const ControllerState& state, const ParamValues& values, ProgramTable& table,
                       int axis, const ProgramUploadTable& upload) {
    // All registers are converted first and handed over in one setAxisRows call, so views see one
    // change for the whole axis.
    std::array<ProgramRow, ProgramTable::kRegisters> rows;
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
        rows[reg] = UploadedRowCells(values, axis, upload[axis][reg]);
    table.setAxisRows(axis, rows, ProgramFieldCount(axis, state.is2Axis()));
}

ProgramTransfer::ProgramTransfer(const ControllerState& state, const ParamValues& values,
                                 Link& link, RegisterTransactions& registers, ProgramTable& table,
                                 ProgramMarks& marks)
    : state_(state),
      values_(values),
      link_(link),
      registers_(registers),
      table_(table),
      marks_(marks) {}

ProgramOutcome ProgramTransfer::DownloadProgramRow(int axis, int reg) {
    // The value comes from the table's current cells of that axis and register, not from anything
    // the caller passes.
    const quint32 value = EncodeProgramRow(state_, values_, table_, axis, reg);
    const auto write = registers_.Transact(WriteRegister32Command(axisLetter(axis), reg, value),
                                           {QStringLiteral("IXS")}, nullptr);
    // A write without an answer reports the download no-response message.
    return outcomeOf(write, axis, reg, kDownloadNoResponse);
}

void ProgramTransfer::SendEditedRows(const EditedRows& rows,
                                     const std::function<void(int reg)>& sending,
                                     const std::function<void(const ProgramOutcome&)>& failed) {
    // Registers are the outer loop and axes the inner one: for 3..4 with both halves, the order is
    // X3, Y3, X4, Y4.
    for (int reg = rows.firstReg; reg <= rows.lastReg; ++reg) {
        for (const int axis : {int(X), int(Y)}) {
            if (!rows.halves[axis]) continue;
            // The link may drop during an earlier row's wait.
            if (!state_.Connected()) {
                // The row is skipped rather than sent, and the axis is marked dirty, so its
                // program is still offered for saving.
                marks_.setDirty(axis, true);
                continue;
            }
            // Runs only for rows that really go out, never for ones skipped while disconnected.
            if (sending) sending(reg);
            const ProgramOutcome outcome = DownloadProgramRow(axis, reg);
            if (outcome.ok()) continue;
            // A cancelled or unanswered row marks the axis dirty as well, and the loop goes on
            // with the next row.
            marks_.setDirty(axis, true);
            if (failed) failed(outcome);
        }
    }
}

}  // namespace kx4

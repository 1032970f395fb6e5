#pragma once

#include <QString>
#include <array>
#include <functional>

#include "link/ParamDefaults.h"
#include "program/ProgramBlockEdit.h"
#include "program/ProgramRow.h"
#include "program/ProgramTable.h"

namespace kx4 {

class Link;
class ProgramMarks;
class RegisterTransactions;
struct ControllerState;

// The fields read from the registers of both axes ([axis][register]), kept
// apart from the table until every requested axis was read.
using ProgramUploadTable = std::array<std::array<ProgramRow, ProgramTable::kRegisters>, 2>;

// How a program transfer ended. `message` is the text to show the operator
// (146 for an unanswered read, 147 for an unanswered write); empty when the
// transfer succeeded or was cancelled.
struct ProgramOutcome {
    enum Result { Done, Unanswered, Cancelled };
    Result result = Done;
    int axis = 0;
    int reg = -1;  // the register it stopped at
    QString message;
    bool ok() const { return result == Done; }
};

// Puts the uploaded fields of the axis into the table, moves in the axis's
// user units (of `values`). The table tells its views once.
void StoreUploadedAxis(const ControllerState& state, const ParamValues& values, ProgramTable& table,
                       int axis, const ProgramUploadTable& upload);

// Writes single program rows from the table to the controller's registers,
// one register command with the link's retries each (whole axes go through
// the transfer engine). The caller has paused polling. Nothing here shows a
// box: the outcome says what happened and the caller decides what to show.
class ProgramTransfer {
public:
    // values: the parameters whose scales convert the moves.
    ProgramTransfer(const ControllerState& state, const ParamValues& values, Link& link,
                    RegisterTransactions& registers, ProgramTable& table, ProgramMarks& marks);

    // Writes one register from the table. A failed row leaves the controller
    // without the table's row: the caller marks the axis changed.
    ProgramOutcome DownloadProgramRow(int axis, int reg);

    // After an edit: each changed row of each changed half, X then Y, is sent
    // while the link is up, else its axis is marked changed. `sending` runs
    // before each row is sent, `failed` after a row that failed; a failed row
    // marks its axis changed, so the program is still offered for saving.
    void SendEditedRows(const EditedRows& rows, const std::function<void(int reg)>& sending,
                        const std::function<void(const ProgramOutcome&)>& failed);

private:
    const ControllerState& state_;
    const ParamValues& values_;
    Link& link_;
    RegisterTransactions& registers_;
    ProgramTable& table_;
    ProgramMarks& marks_;
};

}  // namespace kx4

#pragma once

#include "program/ProgramMarks.h"
#include "program/ProgramRowSender.h"
#include "program/ProgramTable.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

class Host;

// The host's copy of the programs of both axes and the ways it reaches the
// controller: whole-axis and single-row transfers, and the one path of
// edited rows. The windows and the transfer runs share it.
class ProgramStore {
public:
    explicit ProgramStore(Host& host);

    // Puts an upload of the axis into the table, as a load rather than an
    // edit; the axis then holds the controller's program.
    void storeUploadedAxis(const ControllerState& state, int axis,
                           const ProgramUploadTable& upload);

    ProgramTable table;
    ProgramMarks marks;
    ProgramTransfer transfer;
    ProgramRowSender rows;

private:
    // The parameters whose scales convert the moves.
    const ParamValues& values_;
};

}  // namespace kx4

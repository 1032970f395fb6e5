#pragma once

#include <array>

#include "files/TransferRun.h"

namespace kx4 {

// Writes the parameters and/or programs of the axes to the controller: the
// parameters of each axis followed by "SET X" or "SET Y" once all of them
// were written, then the programs after their check (a failed check asks the
// windows whether to download anyway). Registers written before a failure
// stay written; the dirty flags do not change. With verifyAfterDownload set,
// every register written is then read back, and a register the controller
// did not take fails the run and marks its axis changed.
bool DownloadRun(TransferParts& parts, TransferScope scope, TransferAxes axes);

// The same for the sections of a data file: of each axis the registers of
// the sections it held, and the programs of programAxes.
bool DownloadRun(TransferParts& parts, const std::array<AxisSections, 2>& paramSections,
                 AxisFlags programAxes);

}  // namespace kx4

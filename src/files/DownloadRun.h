#pragma once

#include "files/TransferRun.h"

namespace kx4 {

// Writes the parameters and/or programs of the axes to the controller: the
// parameters of each axis followed by "SET X" or "SET Y" once all of them
// were written, then the programs after their check (a failed check asks the
// windows whether to download anyway). Registers written before a failure
// stay written; the dirty flags do not change.
bool DownloadRun(TransferParts& parts, TransferScope scope, TransferAxes axes);

}  // namespace kx4

#pragma once

#include "files/TransferRun.h"

namespace kx4 {

// Reads the parameters and/or programs of the axes from the controller and,
// only when every requested part was read, puts them into the parameter
// editor and the program table and clears the dirty flags of what was read.
// A failed or cancelled run changes neither the windows nor the flags.
// Register data that is not 8 hexadecimal digits asks message 104 ("Do you
// stop upload?"): Yes ends the run, No goes on and leaves that register's
// settings as they were.
bool UploadRun(TransferParts& parts, TransferScope scope, TransferAxes axes);

}  // namespace kx4

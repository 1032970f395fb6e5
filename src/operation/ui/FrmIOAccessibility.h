#pragma once

namespace kx4 {

class FrmIO;

// The accessible names of the input/output monitor's lamps: connector, signal
// and whether it is an input or an output.
void applyAccessibleNames(FrmIO& window);

}  // namespace kx4

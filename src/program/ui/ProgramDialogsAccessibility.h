#pragma once

namespace kx4 {

class FrmEditMsg;
class FrmPrgError;

// The accessible names of the block edit notice and the program error report.
void applyAccessibleNames(FrmEditMsg& window);
void applyAccessibleNames(FrmPrgError& window);

}  // namespace kx4

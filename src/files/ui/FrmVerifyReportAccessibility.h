#pragma once

namespace kx4 {

class FrmVerifyReport;

// The names a screen reader gives the read-back report's controls.
void applyAccessibleNames(FrmVerifyReport& window);

}  // namespace kx4

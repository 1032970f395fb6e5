#pragma once

namespace kx4 {

class FrmMessage;
class FrmVerifyReport;

// The names a screen reader gives the controls of the choice window and of
// the read-back report.
void applyAccessibleNames(FrmMessage& window);
void applyAccessibleNames(FrmVerifyReport& window);

}  // namespace kx4

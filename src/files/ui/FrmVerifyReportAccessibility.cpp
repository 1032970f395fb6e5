/*
 * Gives the report's message, table and OK button screen-reader names, with a description of the
 * table's columns, keyed by the object names FrmVerifyReport sets.
 */
#include "files/ui/FrmVerifyReportAccessibility.h"

#include <QPushButton>
#include <QTableWidget>

#include "files/ui/FrmVerifyReport.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

void applyAccessibleNames(FrmVerifyReport& window) {
    nameControls(window, {
                             {"lblMessage", "Verify message"},
                             {"grdMismatch", "Registers that differ",
                              "Axis, register, the value written and the value read back"},
                             {"cmdOK", "OK"},
                         });
    // Tab goes from the table to OK.
    chainTabOrder({window.grdMismatch, window.cmdOK});
}

}  // namespace kx4

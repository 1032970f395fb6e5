/*
 * Gives the controls of the unsaved-data choice window and of the read-back report screen-reader
 * names and descriptions, keyed by the object names those windows set.
 */
#include "files/ui/FileDialogsAccessibility.h"

#include <QPushButton>
#include <QTableWidget>

#include "files/ui/FrmMessage.h"
#include "files/ui/FrmVerifyReport.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

// The keys match the object names FrmMessage gives its label and its indexed buttons: 0 Download,
// 1 File, 2 Cancel.
void applyAccessibleNames(FrmMessage& window) {
    nameControls(window, {
                             {"lblMessage", "Unsaved data", "What to do with the changed data"},
                             {"cmdExec_0", "Download", "Writes the changed data to the controller"},
                             {"cmdExec_1", "File", "Saves the data in a data file"},
                             {"cmdExec_2", "Cancel", "Keeps the program open"},
                         });
}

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

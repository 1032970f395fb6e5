/*
 * Gives accessible names, and where given descriptions, to the controls of the block edit notice
 * and of the program error report. nameControls looks each control up in its window by object name
 * and only logs a warning when one is missing; labels are marked as value displays before they are
 * named.
 */
#include "program/ui/ProgramDialogsAccessibility.h"

#include "program/ui/FrmEditMsg.h"
#include "program/ui/FrmPrgError.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

void applyAccessibleNames(FrmEditMsg& window) {
    nameControls(window, {
                             {"Label1", "Block edit", "The block edit whose rows are being sent"},
                             {"Label2", "Sending notice"},
                             {"lblReg", "Register being sent"},
                         });
}

void applyAccessibleNames(FrmPrgError& window) {
    nameControls(window, {
                             {"txtMessage", "Program error report",
                              "One line for each check the program failed"},
                             {"cmdClose_1", "Download Cancel", "Ends the download"},
                             {"cmdClose_0", "Continue", "Downloads the program as it is"},
                         });
}

}  // namespace kx4

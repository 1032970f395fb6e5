/*
 * Gives the progress window's message label and bar screen-reader names, keyed by the object names
 * FrmProgBar sets.
 */
#include "files/ui/FrmProgBarAccessibility.h"

#include "files/ui/FrmProgBar.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

void applyAccessibleNames(FrmProgBar& window) {
    nameControls(window, {
                             {"lblMsg", "Transfer", "What is being uploaded or downloaded"},
                             {"ProgressBar1", "Transfer progress"},
                         });
}

}  // namespace kx4

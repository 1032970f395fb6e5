/*
 * Gives accessible names, plus a description where a third field is given, to the controls of the
 * splash, model selection and About windows. It matches them by the object names their
 * constructors set, so a renamed control needs its entry changed here too.
 */
#include "app/ui/SmallWindowsAccessibility.h"

#include "app/ui/SmallWindows.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

void applyAccessibleNames(FrmSplash& window) {
    nameControls(window, {
                             {"Image1", "Program icon"},
                             {"lblPlatform", "Platform"},
                         });
}

void applyAccessibleNames(FrmSelStyle& window) {
    // Same order as the constructor's buttons: index 0 is the two-axis model and index 1 the
    // one-axis model.
    nameControls(window, {
                             {"cmdSelect_0", "KX4S2", "The 2-axis model"},
                             {"cmdSelect_1", "KX4S1", "The 1-axis model"},
                         });
}

void applyAccessibleNames(FrmAbout& window) {
    nameControls(window, {
                             {"picIcon", "Program icon"},
                             {"lblTitle", "Controller model"},
                             {"lblVersion_0", "Controller version"},
                             {"lblVersion_1", "Program version"},
                         });
}

}  // namespace kx4

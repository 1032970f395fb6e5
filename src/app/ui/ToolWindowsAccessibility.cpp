/*
 * Gives accessible names and optional descriptions to the controls of the traffic and connection
 * check windows. Each entry is an object name, a name and an optional description, and it must
 * match an object name those windows set.
 */
#include "app/ui/ToolWindowsAccessibility.h"

#include "app/ui/FrmConnectionCheck.h"
#include "app/ui/FrmTraffic.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

void applyAccessibleNames(FrmTraffic& window) {
    nameControls(window, {
                             {"grdTraffic", "Traffic lines",
                              "Lines sent to and received from the controller, newest last"},
                             {"cmdClear", "Clear", "Empties the traffic list"},
                         });
}

void applyAccessibleNames(FrmConnectionCheck& window) {
    nameControls(window, {
                             {"txtReport", "Connection report"},
                         });
}

}  // namespace kx4

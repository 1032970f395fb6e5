#include "app/PortCheck.h"

#include "base/AppSettings.h"
#include "base/PortNames.h"
#include "link/diagnostics/ConnectionCheck.h"
#include "link/diagnostics/LocalSystemView.h"

namespace kx4 {

// Falls back from the command-line port to the saved port and then to COM1, and runs the
// connection check against the local system and the configured port table.
ConnectionReport CheckThisMachine(const AppSettings& settings, const QString& configured) {
    QString port = configured;
    if (port.isEmpty()) port = settings.portName();
    if (port.isEmpty()) port = PortName(1);
    return CheckConnection(LocalSystemView(), ConfiguredPorts(settings), port);
}

}  // namespace kx4

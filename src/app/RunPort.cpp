/*
 * Turns a command-line port into a COM name, reusing the port whose device matches a path, or else
 * binding the path to the saved port number (or 1) for this run.
 */
#include "app/RunPort.h"

#include "base/AppSettings.h"
#include "base/PortNames.h"
#include "link/PortMap.h"

namespace kx4 {

QString RunPortName(const QString& port, AppSettings& settings) {
    if (!port.startsWith(QLatin1Char('/'))) return port;
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        if (PortMap::device(n, settings) == port) return PortName(n);
    }
    const QString saved = settings.portName();
    const int number = PortNumber(saved) ? PortNumber(saved) : 1;
    settings.setPortDeviceForThisRun(number, port);
    return PortName(number);
}

}  // namespace kx4

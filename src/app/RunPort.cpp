#include "app/RunPort.h"

#include "base/AppSettings.h"
#include "link/PortMap.h"

namespace kx4 {

QString RunPortName(const QString& port, AppSettings& settings) {
    if (!port.startsWith(QLatin1Char('/'))) return port;
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        if (PortMap::device(n, settings) == port) return QStringLiteral("COM%1").arg(n);
    }
    const QString saved = settings.portName();
    int number = saved.startsWith(QLatin1String("COM")) ? saved.mid(3).toInt() : 0;
    if (number < 1 || number > PortMap::kPortCount) number = 1;
    settings.setPortDeviceForThisRun(number, port);
    return QStringLiteral("COM%1").arg(number);
}

}  // namespace kx4

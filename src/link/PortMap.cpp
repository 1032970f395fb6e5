/*
 * Maps a port number to a device path: a path set in the settings wins, otherwise one of three
 * fixed ranges gives the default.
 */
#include "link/PortMap.h"

#include "base/AppSettings.h"

namespace kx4 {

QString PortMap::defaultDevice(int portNumber) {
    // Each range counts from 0, so port 3 gives /dev/ttyS2 and port 12 gives /dev/ttyACM1; other
    // numbers give an empty path.
    if (portNumber >= 1 && portNumber <= 4)
        return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
    if (portNumber >= 5 && portNumber <= 10)
        return QStringLiteral("/dev/ttyUSB%1").arg(portNumber - 5);
    if (portNumber >= 11 && portNumber <= 16)
        return QStringLiteral("/dev/ttyACM%1").arg(portNumber - 11);
    return {};
}

QString PortMap::device(int portNumber, const AppSettings& settings) {
    const QString custom = settings.portDevice(portNumber);
    return custom.isEmpty() ? defaultDevice(portNumber) : custom;
}

}  // namespace kx4

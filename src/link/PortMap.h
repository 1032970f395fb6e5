#pragma once

#include <QString>

#include "base/PortNames.h"

namespace kx4 {

class AppSettings;

// Turns the port numbers 1 to 16 of the menus and settings ("COM1" to "COM16")
// into device paths. Defaults: COM1-COM4 = /dev/ttyS0-3, COM5-COM10 =
// /dev/ttyUSB0-5, COM11-COM16 = /dev/ttyACM0-5. The settings section "Ports"
// overrides any of them (key "COM3", value a device path).
class PortMap {
public:
    static constexpr int kPortCount = kx4::kPortCount;

    static QString defaultDevice(int portNumber);
    static QString device(int portNumber, const AppSettings& settings);
};

}  // namespace kx4

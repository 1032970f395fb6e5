#pragma once

#include <QString>

namespace kx4 {

// The menus, the settings and the command lines name the serial ports
// "COM1" to "COM16", as operators of these controllers know them.
inline constexpr int kPortCount = 16;

// "COM3" for 3.
QString PortName(int number);
// The number of "COM1" to "COM16" (upper case, no leading zero); 0 for any
// other text.
int PortNumber(const QString& name);

}  // namespace kx4

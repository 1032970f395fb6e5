#pragma once

#include <QString>
#include <QStringList>

namespace kx4 {

// The line rates the controller takes, with the poll interval and the wait
// after a command that each rate needs (milliseconds).
struct BaudRate {
    const char* rate;
    int pollInterval;
    int commandWait;
};

inline constexpr BaudRate kBaudRates[] = {
    {"9600", 50, 55}, {"19200", 40, 35}, {"38400", 30, 25}, {"57600", 30, 22}, {"115200", 25, 19},
};

// "9600" to "115200", slowest first.
QStringList BaudRateNames();
bool IsBaudRate(const QString& rate);
// The row of a rate; nullptr for a rate the controller does not take.
const BaudRate* FindBaudRate(const QString& rate);

}  // namespace kx4

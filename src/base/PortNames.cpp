/*
 * Turns serial port numbers into "COM" names and back, accepting only the names PortName itself
 * would produce.
 */
#include "base/PortNames.h"

namespace kx4 {

namespace {

const QString kPrefix = QStringLiteral("COM");

}  // namespace

QString PortName(int number) {
    return kPrefix + QString::number(number);
}

int PortNumber(const QString& name) {
    if (!name.startsWith(kPrefix)) return 0;
    const QString digits = name.mid(kPrefix.size());
    bool ok = false;
    const int number = digits.toInt(&ok);
    // The round-trip test rejects text like "COM03".
    if (!ok || number < 1 || number > kPortCount || digits != QString::number(number)) return 0;
    return number;
}

}  // namespace kx4

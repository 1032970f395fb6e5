/*
 * Reads the 32-bit registers 0 to 63 and 114 to 127 of X, then of Y, through the host. Polling is
 * paused for the whole sweep so that no poll traffic interleaves.
 */
#include "ControllerRegisters.h"

#include "link/Host.h"

namespace kx4test {

QStringList ReadEveryRegister(kx4::Host& host) {
    host.poller.PausePolling();
    QStringList values;
    for (const QString& axis : {QStringLiteral("X"), QStringLiteral("Y")}) {
        for (int reg = 0; reg < 128; ++reg) {
            if (reg == 64) reg = 114;
            QString data;
            host.registers.ReadRegister32(axis, reg, &data, nullptr);
            values << axis + QString::number(reg, 16) + QLatin1Char('=') + data;
        }
    }
    host.poller.ResumePolling();
    return values;
}

}  // namespace kx4test

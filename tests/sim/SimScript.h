#pragma once

// Drives a controller model through a short script, one step per line:
//   "CMD => REPLY"  send CMD, expect exactly REPLY
//   "CMD"           send CMD, expect no reply
//   "wait N"        advance the model by N milliseconds
//   "! CONSOLE"     apply a console command ("! input X EF")
// Returns an empty text when every expectation held, else what went wrong.
// With a fault plan, register writes it ignores are not stored, as in kx4sim.

#include <QString>
#include <QStringList>

#include "ConsoleCommand.h"
#include "FaultPlan.h"
#include "SimController.h"

namespace kx4test {

inline QString runSimScript(kx4sim::SimController& controller, const QStringList& script,
                            const kx4sim::FaultPlan* faults = nullptr) {
    for (const QString& step : script) {
        if (step.startsWith(QLatin1String("wait "))) {
            controller.advance(step.mid(5).toLongLong());
            continue;
        }
        if (step.startsWith(QLatin1String("! "))) {
            if (!controller.apply(kx4sim::ConsoleCommand::parse(step.mid(2)))) {
                return QStringLiteral("console command not applied: %1").arg(step);
            }
            continue;
        }
        const qsizetype arrow = step.indexOf(QLatin1String(" => "));
        const QString command = arrow < 0 ? step : step.left(arrow);
        const QString expected = arrow < 0 ? QStringLiteral("<none>") : step.mid(arrow + 4);
        const auto writes = faults && faults->ignoresWrite(command)
                                ? kx4sim::SimController::Writes::Ignore
                                : kx4sim::SimController::Writes::Store;
        const QString actual =
            controller.handle(command, writes).value_or(QStringLiteral("<none>"));
        if (actual != expected) {
            return QStringLiteral("%1: got \"%2\", want \"%3\"").arg(command, actual, expected);
        }
    }
    return {};
}

}  // namespace kx4test

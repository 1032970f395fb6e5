#include "link/LineErrors.h"

namespace kx4 {

QList<LineError> NewLineErrors(const LineCounters& before, const LineCounters& after) {
    // Counters only count up; a wrap-around still differs.
    QList<LineError> errors;
    if (after.overruns != before.overruns) errors.append({QStringLiteral("403"), 137, false});
    if (after.parities != before.parities) errors.append({QStringLiteral("405"), 139, false});
    if (after.breaks != before.breaks) errors.append({QStringLiteral("401"), 135, true});
    return errors;
}

}  // namespace kx4

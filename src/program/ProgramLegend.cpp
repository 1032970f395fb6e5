/*
 * Builds the editor's legend text for one axis. It is a title with the axis letter, then one
 * numbered line for each parameter of the chosen group, read from the host's copy of the
 * parameters.
 */
#include "program/ProgramLegend.h"

#include "link/ControllerState.h"
#include "link/Units.h"

namespace kx4 {

namespace {

struct LegendSpec {
    const char* title;
    int firstParam;
    int count;
};

// EndPulse, and any value outside the enum, leave the switch and reach the return below.
LegendSpec specOf(LegendKind kind) {
    switch (kind) {
        case LegendKind::Speed:
            return {"Speed-", 5, 4};  // Drive Speed 1 to 4
        case LegendKind::Timer:
            return {"Timer-", 9, 3};  // Post Timer 1 to 3
        case LegendKind::EndPulse:
            break;
    }
    return {"End.P-", 17, 1};  // End Pulse Width(msec)
}

}  // namespace

QString ProgramLegend(const ParamValues& values, int axis, LegendKind kind) {
    const LegendSpec spec = specOf(kind);
    const QString letter = axisLetter(axis);
    QString text = QLatin1String(spec.title) + letter;
    for (int i = 0; i < spec.count; ++i) {
        const qint32 value = GetParamData(values, spec.firstParam + i, letter);
        // Example: Speed on X gives "Speed-X", then lines "1:  " to "4:  " holding parameters 5 to
        // 8 of X.
        text += QStringLiteral("\n%1:  %2").arg(i + 1).arg(FormatNumber(value, 0));
    }
    return text;
}

}  // namespace kx4

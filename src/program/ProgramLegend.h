#pragma once

#include <QString>

#include "link/ParamDefaults.h"

namespace kx4 {

// The editor's legend of what the numbers of a program row stand for on this
// controller: "Speed-X" with the four drive speeds, "Timer-X" with the three
// post timers, "End.P-X" with the end pulse width, one "n:  value" line each
// (the value a whole number with thousands separators).
enum class LegendKind { Speed, Timer, EndPulse };

QString ProgramLegend(const ParamValues& values, int axis, LegendKind kind);

}  // namespace kx4

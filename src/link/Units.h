#pragma once

#include <QString>

#include "link/Decimal.h"
#include "link/ParamDefaults.h"

namespace kx4 {

// Pulses and user units. Parameters 18 and 19 of an axis are the numerator N
// and denominator D of its scale: one pulse is D / N units. Speeds are not
// converted. An axis text of "X" means X; any other text means Y.

// Parameter n of the axis rounded half to even; 0 for n outside 1-19 or a
// value beyond 32 bits.
qint32 GetParamData(const ParamValues& values, int number, const QString& axis);
double PulsesToUnits(const ParamValues& values, const QString& axis, double pulses);
Decimal UnitsToPulses(const ParamValues& values, const QString& axis, double units);
QString FormatUnits(const ParamValues& values, const QString& axis, double units);

// Decimals shown for a scale ratio R = N / D.
int DecimalsForRatio(double ratio);
// A number with thousands separators and fixed decimals ("#,##0.000").
QString FormatNumber(double value, int decimals);
// Reads a number typed or shown with thousands separators; false in *ok when it is not one.
double ParseNumber(const QString& text, bool* ok);

}  // namespace kx4

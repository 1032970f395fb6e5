#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>
#include "link/ParamDefaults.h"

namespace kx4 {

// The typed values of a drive: the Speed5 value (a whole number 1 to 8000)
// and the preset distance in user units (0 to 2^28 - 1 pulses once
// converted). Texts may carry thousands separators.
constexpr qint64 kSpeed5Min = 1;
constexpr qint64 kSpeed5Max = 8000;
constexpr qint64 kPresetPulseMax = 268435455;

enum class ValueCheck { Ok, NotNumber, OutOfRange };

// The whole-number value of a Speed5 text; nothing when it is not a number.
std::optional<qint64> Speed5Whole(const QString& text);
ValueCheck CheckSpeed5(const QString& text);
// What the box shows after the operator leaves it: within 1 to 8000, "#,##0".
QString NormalisedSpeed5(const QString& text);

// The pulse count of a preset text of the axis, rounded to whole pulses.
std::optional<qint64> PresetPulses(const ParamValues& values, int axis, const QString& text);
ValueCheck CheckPreset(const ParamValues& values, int axis, const QString& text);
// What the box shows after the operator leaves it, in the axis's units.
QString NormalisedPreset(const ParamValues& values, int axis, const QString& text);

}  // namespace kx4

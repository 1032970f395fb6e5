/*
 * Turns the texts of the Speed5 and preset boxes into whole numbers, checks them against the
 * ranges the controller takes, and rewrites them for display once the operator leaves the box. The
 * preset path converts user units to pulses through the axis's parameters, so its checks and
 * display depend on the ParamValues passed in. Texts are parsed again by each function, so the
 * functions can be called in any order.
 */
#include "operation/DriveValues.h"

#include <cmath>
#include <limits>

#include "link/ControllerState.h"
#include "link/Units.h"

namespace kx4 {

namespace {

// Turns ParseNumber's ok flag into an empty optional, so callers test one value.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

std::optional<qint64> Speed5Whole(const QString& text) {
    const auto value = numberOf(text);
    // Magnitudes above 1e15 count as not a number. This keeps the cast below well inside the range
    // of qint64.
    if (!value || std::fabs(*value) > 1e15) return std::nullopt;
    return static_cast<qint64>(std::nearbyint(*value));  // halves to even, as parameters are read
}

ValueCheck CheckSpeed5(const QString& text) {
    const auto whole = Speed5Whole(text);
    if (!whole) return ValueCheck::NotNumber;
    // The range is tested after rounding: "8000.4" gives 8000 and is Ok, "8000.6" gives 8001 and
    // is out of range, and "0.4" gives 0 and is out of range.
    return *whole < kSpeed5Min || *whole > kSpeed5Max ? ValueCheck::OutOfRange : ValueCheck::Ok;
}

QString NormalisedSpeed5(const QString& text) {
    // Unparseable text becomes the minimum and shows as "1", and "12000" is clamped so that it
    // shows as "8000".
    const qint64 whole = qBound(kSpeed5Min, Speed5Whole(text).value_or(kSpeed5Min), kSpeed5Max);
    return FormatNumber(double(whole), 0);
}

std::optional<qint64> PresetPulses(const ParamValues& values, int axis, const QString& text) {
    const auto value = numberOf(text);
    if (!value) return std::nullopt;
    bool fits = false;
    const qint64 pulses =
        UnitsToPulses(values, axisLetter(axis), *value).roundedHalfAwayFromZero(&fits);
    // A pulse count beyond qint64 saturates to the limit of its sign instead of wrapping, so the
    // range checks still see it as out of range.
    if (!fits)
        return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return pulses;
}

ValueCheck CheckPreset(const ParamValues& values, int axis, const QString& text) {
    const auto value = numberOf(text);
    if (!value) return ValueCheck::NotNumber;
    // The dereference holds because PresetPulses returns a value whenever the same text parsed
    // above. A negative text is out of range even when it rounds to 0 pulses, for example "-0.1".
    const qint64 pulses = *PresetPulses(values, axis, text);
    return *value < 0 || pulses < 0 || pulses > kPresetPulseMax ? ValueCheck::OutOfRange
                                                                : ValueCheck::Ok;
}

QString NormalisedPreset(const ParamValues& values, int axis, const QString& text) {
    const QString letter = axisLetter(axis);
    const auto value = numberOf(text);
    // Negative or unparseable text resets the box to "0".
    if (!value || *value < 0) return QStringLiteral("0");
    // A value past the pulse limit shows as the largest pulse count converted back to units. Any
    // other value shows as typed, reformatted in the axis's units.
    if (*PresetPulses(values, axis, text) > kPresetPulseMax)
        return FormatUnits(values, letter, PulsesToUnits(values, letter, double(kPresetPulseMax)));
    return FormatUnits(values, letter, *value);
}

}  // namespace kx4

/*
 * Checks the text typed into a parameter box, produces the text the box then shows, and builds the
 * box's range label. Position parameters go through the axis's unit conversion, which is driven by
 * the current parameter values. Every other parameter is a whole number rounded half to even.
 */
#include "parameters/ParamEntry.h"

#include <QRegularExpression>

#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Units.h"
#include "parameters/ParamMap.h"

namespace kx4 {

namespace {

// An optional sign, digits with thousands separators and a decimal point.
bool isNumberText(const QString& text) {
    // Commas may sit anywhere among the digits, with at most one point. The digit check then
    // refuses texts like "", "+", "." or ",".
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9,]*\\.?[0-9]*$"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return pattern.match(text).hasMatch() && text.contains(digit);
}

// Both bounds are inclusive and compared as doubles.
bool inRange(const ParamSpec& spec, double pulses) {
    return pulses <= double(spec.max) && pulses >= double(spec.min);
}

// A refusal carries no shown text and a value of 0.
ParamEntry refused(int message) {
    return {false, message, {}, 0};
}

}  // namespace

ParamEntry CheckParamEntry(const ParamValues& values, int axis, int row, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isNumberText(trimmed)) return refused(kNotANumber);
    const double typed = ParseNumber(trimmed, nullptr);
    // Rows are zero-based, so parameter number = row + 1.
    const ParamSpec& spec = ParamByNumber(row + 1);

    if (spec.field == ParamField::Signed24) {
        const QString letter = axisLetter(axis);
        const QString shown = FormatUnits(values, letter, typed);
        // The shown value is what a write converts, so it must fit as well.
        if (!inRange(spec, UnitsToPulses(values, letter, typed).toDouble()) ||
            !inRange(spec, UnitsToPulses(values, letter, ParseNumber(shown, nullptr)).toDouble()))
            return refused(kOutOfRange);
        // The value kept is the typed number, while the box shows its reformatted text.
        return {true, 0, shown, typed};
    }

    bool fits = false;
    // Example: "2.5" becomes 2 and "3.5" becomes 4. fits is false when the number is beyond
    // qint64.
    const qint64 value = Decimal::fromDouble(typed).roundedHalfEven(&fits);
    if (!fits || value < spec.min || value > spec.max) return refused(kOutOfRange);
    return {true, 0, FormatNumber(double(value), 0), double(value)};
}

QString AcceptedParamText(const ParamValues& values, int axis, int row) {
    // Values are indexed by parameter number, not by row.
    const double value = values[axis][row + 1];
    if (IsPositionParam(row + 1)) return FormatUnits(values, axisLetter(axis), value);
    return FormatNumber(value, 0);
}

QString ParamRangeLabel(const ParamValues& values, int axis, int row) {
    const int number = row + 1;
    if (!IsPositionParam(number)) return ParamRangeText(number);
    const ParamSpec& spec = ParamByNumber(number);
    const QString letter = axisLetter(axis);
    // Each limit is stored in pulses and is converted to the axis's units before formatting.
    const auto limit = [&](qint64 pulses) {
        return FormatUnits(values, letter, PulsesToUnits(values, letter, double(pulses)));
    };
    // The newline after " - " puts the maximum on a second line.
    return limit(spec.min) + QStringLiteral(" - ") + QLatin1Char('\n') + limit(spec.max);
}

}  // namespace kx4

/*
 * Converts between controller pulses and user units with each axis's scale parameters 18 and 19,
 * and formats and parses numbers in one fixed locale, so separators do not depend on the machine.
 * GetParamData is the only reader of parameter values. Every conversion takes N and D through it,
 * so a missing or out-of-range parameter acts as 0.
 */
#include "link/Units.h"

#include <QLocale>
#include <cmath>

#include "link/ControllerState.h"

namespace kx4 {

namespace {

// Built once, on first use; US English always gives "," as the group separator and "." as the
// decimal point.
const QLocale& numberLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

}  // namespace

qint32 GetParamData(const ParamValues& values, int number, const QString& axis) {
    if (number < 1 || number > 19) return 0;
    const double value = values[axisIndex(axis)][number];
    if (!std::isfinite(value)) return 0;
    // For example, 2.5 becomes 2 and 3.5 becomes 4; the range test below keeps the cast within
    // qint32.
    const double rounded = std::nearbyint(value);  // default mode: halves to even
    if (rounded > 2147483647.0 || rounded < -2147483648.0) return 0;
    return static_cast<qint32>(rounded);
}

double PulsesToUnits(const ParamValues& values, const QString& axis, double pulses) {
    const qint32 n = GetParamData(values, 18, axis);
    const qint32 d = GetParamData(values, 19, axis);
    // Example: with N 1000 and D 5, 200 pulses are 5 / 1000 × 200 = 1 unit.
    if (n == 0) return 0;
    return double(d) / double(n) * pulses;
}

Decimal UnitsToPulses(const ParamValues& values, const QString& axis, double units) {
    const qint32 n = GetParamData(values, 18, axis);
    const qint32 d = GetParamData(values, 19, axis);
    // With N 1000 and D 5, 1 unit becomes 200 pulses; a D of 0 gives an empty Decimal.
    if (d == 0) return {};
    return Decimal::fromDouble(units * (double(n) / double(d)));
}

int DecimalsForRatio(double ratio) {
    if (ratio <= 1) return 0;
    if (ratio <= 10) return 1;
    if (ratio <= 100) return 2;
    if (ratio <= 1000) return 3;
    if (ratio <= 10000) return 4;
    return 5;
}

QString FormatNumber(double value, int decimals) {
    // Example: -0.0004 at 3 decimals gives "-0.000". Its four zeros make up every character except
    // the sign and the point, so the sign is dropped. "-1,000.000" has 6 zeros against 7 such
    // characters and keeps its sign.
    QString text = numberLocale().toString(value, 'f', decimals);
    // A value that rounds to zero shows without a sign.
    if (text.startsWith(QLatin1Char('-')) &&
        text.count(QLatin1Char('0')) ==
            text.size() - 1 - text.count(QLatin1Char('.')) - text.count(QLatin1Char(',')))
        text.remove(0, 1);
    return text;
}

QString FormatUnits(const ParamValues& values, const QString& axis, double units) {
    const qint32 n = GetParamData(values, 18, axis);
    const qint32 d = GetParamData(values, 19, axis);
    // The ratio is pulses per unit. With N 1000 and D 5 it is 200, which gives 3 decimals; a D of
    // 0 gives 0 decimals.
    const double ratio = d == 0 ? 0 : double(n) / double(d);
    return FormatNumber(units, DecimalsForRatio(ratio));
}

double ParseNumber(const QString& text, bool* ok) {
    QString plain = text.trimmed();
    // Separators are removed first, so "1,234.5" reads as 1234.5. Empty or blank text gives 0 with
    // *ok false.
    plain.remove(QLatin1Char(','));
    bool good = false;
    const double value = plain.isEmpty() ? 0 : plain.toDouble(&good);
    if (ok) *ok = good && std::isfinite(value);
    return good ? value : 0;
}

}  // namespace kx4

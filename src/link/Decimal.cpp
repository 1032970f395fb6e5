/*
 * Turns a double into a decimal mantissa and power-of-ten scale through its 15-significant-digit
 * text, then rounds that exact decimal to whole numbers by truncation, half-even or
 * half-away-from-zero. Trailing zeros are stripped, so equal values share one form, which toString
 * and operator== rely on.
 */
#include "link/Decimal.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace kx4 {

namespace {

qint64 pow10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value) || value == 0) return {};
    // 15 significant digits in scientific form: d.dddddddddddddde±x
    const QString text = QString::number(value, 'e', 14);
    const int e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    qint64 mantissa = digits.toLongLong();
    // Example: 0.3 prints as "3.00000000000000e-01", giving mantissa 300000000000000 and scale 15;
    // stripping fourteen zeros leaves mantissa 3, scale 1.
    int scale = 14 - exponent;
    while (mantissa != 0 && mantissa % 10 == 0 && scale > -20) {
        mantissa /= 10;
        --scale;
    }
    return Decimal(negative ? -mantissa : mantissa, scale);
}

double Decimal::toDouble() const {
    return toString().toDouble();
}

QString Decimal::toString() const {
    if (mantissa_ == 0) return QStringLiteral("0");
    QString digits = QString::number(mantissa_ < 0 ? -mantissa_ : mantissa_);
    if (scale_ <= 0) {
        digits += QString(-scale_, QLatin1Char('0'));
    } else {
        // Pads with leading zeros so a digit stands before the point: mantissa 5, scale 3 becomes
        // "0005", then "0.005".
        if (digits.size() <= scale_)
            digits.prepend(QString(scale_ - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return mantissa_ < 0 ? QLatin1Char('-') + digits : digits;
}

qint64 Decimal::rounded(Rounding mode, bool* ok) const {
    if (ok) *ok = true;
    if (scale_ <= 0) {
        // Large whole numbers: check that they fit.
        const double approx = double(mantissa_) * std::pow(10.0, -scale_);
        // The bound stays below the qint64 maximum of about 9.22e18, so the multiplication below
        // cannot overflow.
        if (std::fabs(approx) >= 9.2e18) {
            if (ok) *ok = false;
            return 0;
        }
        return mantissa_ * pow10(-scale_);
    }
    if (scale_ > 18) return 0;  // |value| < 1e-3 at 15 digits
    const qint64 unit = pow10(scale_);
    qint64 whole = mantissa_ / unit;
    const qint64 rest = mantissa_ % unit;  // same sign as mantissa
    if (mode == Rounding::Truncate || rest == 0) return whole;
    // Compares the rest against half a unit. For 2.5 (mantissa 25, scale 1), unit is 10, whole 2
    // and rest 5, so twice equals unit: half-even keeps 2 and half-away gives 3.
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const int away = rest < 0 ? -1 : 1;
    if (twice > unit) return whole + away;
    if (twice < unit) return whole;
    if (mode == Rounding::HalfAway) return whole + away;
    return (whole % 2 == 0) ? whole : whole + away;
}

qint64 Decimal::truncated(bool* ok) const {
    return rounded(Rounding::Truncate, ok);
}
qint64 Decimal::roundedHalfEven(bool* ok) const {
    return rounded(Rounding::HalfEven, ok);
}
qint64 Decimal::roundedHalfAwayFromZero(bool* ok) const {
    return rounded(Rounding::HalfAway, ok);
}

}  // namespace kx4

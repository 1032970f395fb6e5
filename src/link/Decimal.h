#pragma once

#include <QString>
#include <QtGlobal>

namespace kx4 {

// A base-10 number of at most 15 significant digits: what a double becomes
// when it is converted the way a 15-digit decimal conversion does, so that
// 0.1 * 3 is exactly 0.3 and a half is a decimal half. Callers round it to
// whole pulses as their rule says.
class Decimal {
public:
    Decimal() = default;
    static Decimal fromDouble(double value);

    double toDouble() const;
    QString toString() const;

    // Whole numbers; false in *ok when the value does not fit 64 bits.
    qint64 truncated(bool* ok = nullptr) const;
    qint64 roundedHalfEven(bool* ok = nullptr) const;
    qint64 roundedHalfAwayFromZero(bool* ok = nullptr) const;

    bool operator==(const Decimal& other) const { return toString() == other.toString(); }

private:
    Decimal(qint64 mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}
    enum class Rounding { Truncate, HalfEven, HalfAway };
    qint64 rounded(Rounding mode, bool* ok) const;

    qint64 mantissa_ = 0;  // value = mantissa * 10^-scale
    int scale_ = 0;        // may be negative for large values
};

}  // namespace kx4

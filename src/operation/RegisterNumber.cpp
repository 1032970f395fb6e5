/*
 * Checks and converts the start register text. ClassifyRegister decides the case, and RegisterOf
 * and NormalisedRegister both build on its answer.
 */
#include "operation/RegisterNumber.h"

#include <cmath>

#include "link/Units.h"

namespace kx4 {

RegisterTyping ClassifyRegister(const QString& text) {
    if (text.trimmed().isEmpty()) return RegisterTyping::Blank;
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    if (!ok) return RegisterTyping::NotNumber;
    // Rounds to the nearest whole number before the range tests, so "63.4" counts as 63 and is Ok,
    // while "-0.6" becomes -1 and is TooLow.
    const double whole = std::nearbyint(value);
    if (whole < 0) return RegisterTyping::TooLow;
    if (whole > kRegisterMax) return RegisterTyping::TooHigh;
    return RegisterTyping::Ok;
}

std::optional<int> RegisterOf(const QString& text) {
    if (ClassifyRegister(text) != RegisterTyping::Ok) return std::nullopt;
    return static_cast<int>(std::nearbyint(ParseNumber(text, nullptr)));
}

QString NormalisedRegister(const QString& text) {
    switch (ClassifyRegister(text)) {
        case RegisterTyping::Ok:
            return text;
        case RegisterTyping::TooHigh:
            return QString::number(kRegisterMax);
        // Blank, non-numeric and too-low texts all become "0".
        default:
            return QStringLiteral("0");
    }
}

}  // namespace kx4

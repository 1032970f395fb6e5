#pragma once

#include <QString>
#include <optional>

#include "link/ProgramRegisters.h"

namespace kx4 {

// The start register of a program command: a whole number 0 to 63.
constexpr int kRegisterMax = kLastProgramRegister;

// The register of a text, or nothing when it is not a number within 0 to 63.
std::optional<int> RegisterOf(const QString& text);

// What a typed text turns into while typing: blank texts and numbers within
// range stay, numbers out of range are pulled to "0" or "63".
enum class RegisterTyping { Blank, NotNumber, Ok, TooLow, TooHigh };
RegisterTyping ClassifyRegister(const QString& text);

// What the box shows after the operator leaves it.
QString NormalisedRegister(const QString& text);

}  // namespace kx4

#pragma once

#include <QString>
#include <optional>

namespace kx4 {

// Fixed-position fields of reply lines. Columns count from 1, as the
// controller's reply layouts are written. A field cut short by the end of the
// line is read as far as it goes; an empty or malformed field gives nothing.

// Hexadecimal digits only (either case).
std::optional<quint32> HexField(const QString& line, int column, int length);
// A decimal integer; blanks around it and a sign are allowed.
std::optional<qint32> DecimalField(const QString& line, int column, int length);

}  // namespace kx4

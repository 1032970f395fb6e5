#pragma once

#include <QString>
#include <array>

namespace kx4 {

// The value lines of a data file join their fields with "/ ". Readers cut a
// line at every "/" into at most this many fields; text after the nineteenth
// slash is ignored.
inline constexpr int kDataFileMaxFields = 19;

using IntFields = std::array<int, kDataFileMaxFields>;
using TextFields = std::array<QString, kDataFileMaxFields>;

// Each field as a whole number, blanks around it allowed; a missing field or
// one that is not a number counts as 0.
IntFields SplitIntFields(const QString& line);
// Each field trimmed; missing fields are empty.
TextFields SplitTextFields(const QString& line);

// The shortest plain decimal form that reads back as the same double, without
// separators or exponent: 100, -8388608, 12.5.
QString ShortestDecimal(double value);
// A whole number rounded half to even, without separators: 8000.
QString WholeNumberText(double value);
// A program cell as the file writes it: trimmed, and a number ("1,000",
// "12.500") in its shortest plain form ("1000", "12.5").
QString PlainCellText(const QString& cell);

}  // namespace kx4

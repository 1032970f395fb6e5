#pragma once

#include <QString>

namespace kx4 {

// A cell text that is a number becomes that whole number with thousands
// separators ("1500.4" -> "1,500"); any other text loses its outer blanks.
QString NumFormat(const QString& inData);

}  // namespace kx4

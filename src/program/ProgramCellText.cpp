#include "program/ProgramCellText.h"

#include <cmath>

#include "link/Units.h"

namespace kx4 {

QString NumFormat(const QString& inData) {
    bool ok = false;
    const double value = ParseNumber(inData, &ok);
    if (!ok) return inData.trimmed();
    // To the nearest whole number, a half to the even one, as the encoder reads it.
    return FormatNumber(std::nearbyint(value), 0);
}

}  // namespace kx4

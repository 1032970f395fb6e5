/*
 * Shows a data file image's per-axis settings through the ParamSettings interface, so transfers
 * can work on them without windows; box texts go to the image's param array, numbers to a separate
 * table.
 */
#include "files/ImageParamSettings.h"

#include "files/DataFileFields.h"
#include "link/Units.h"

namespace kx4 {

ImageParamSettings::ImageParamSettings(const std::array<AxisFileSettings, 2>& axes) : axes_(axes) {
    // Parameter numbers start at 1, so number n takes param[n - 1]; entry 0 of the table is never
    // set here.
    for (const int axis : {int(X), int(Y)})
        for (int number = 1; number <= kParamCount; ++number)
            values_[axis][number] = axes_[axis].param[number - 1];
}

QString ImageParamSettings::paramText(int axis, int box) const {
    return ShortestDecimal(axes_[axis].param[box]);
}

void ImageParamSettings::setParamText(int axis, int box, const QString& text) {
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    if (ok) axes_[axis].param[box] = value;
}

}  // namespace kx4

#include "files/ImageParamSettings.h"

#include "files/DataFileFields.h"
#include "link/ControllerState.h"
#include "link/Units.h"

namespace kx4 {

QString ImageParamSettings::paramText(int axis, int box) const {
    return ShortestDecimal(axes_[axis].param[box]);
}

void ImageParamSettings::setParamText(int axis, int box, const QString& text) {
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    if (ok) axes_[axis].param[box] = value;
}

void AcceptImageParams(ControllerState& state, const DataFileImage& image, const AxisFlags& axes) {
    for (const int axis : {int(X), int(Y)}) {
        if (!axes[axis]) continue;
        for (int number = 1; number <= kParamCount; ++number)
            state.ParamValue[axis][number] = image.axes[axis].param[number - 1];
    }
}

}  // namespace kx4

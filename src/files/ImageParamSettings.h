#pragma once

#include <array>

#include "files/DataFileImage.h"
#include "link/ControllerState.h"
#include "parameters/ParamSettings.h"

namespace kx4 {

// The settings of both axes of a data file image, seen as parameter settings:
// the transfers fill it after an upload and build the register values of a
// download from it, without any window. A parameter's text is the value as
// the file writes it (plain digits), so it reads back exactly; the numbers
// start as the image's, so positions and moves are converted with its scale.
class ImageParamSettings : public ParamSettings {
public:
    explicit ImageParamSettings(const std::array<AxisFileSettings, 2>& axes);

    const std::array<AxisFileSettings, 2>& axes() const { return axes_; }

    int modeItem(int axis, int index) const override { return axes_[axis].mode[index]; }
    int homeItem(int axis, int index) const override { return axes_[axis].home[index]; }
    QString paramText(int axis, int box) const override;
    const ParamValues& paramValues() const override { return values_; }
    bool paramsChanged(int) const override { return false; }
    void setModeItem(int axis, int index, int item) override { axes_[axis].mode[index] = item; }
    void setHomeItem(int axis, int index, int item) override { axes_[axis].home[index] = item; }
    // Takes the number a box would show ("1,000", "12.5"); a text that is no
    // number leaves the value as it was.
    void setParamText(int axis, int box, const QString& text) override;
    void setParamValue(int axis, int number, double value) override {
        values_[axis][number] = value;
    }

private:
    std::array<AxisFileSettings, 2> axes_;
    ParamValues values_{};
};

}  // namespace kx4

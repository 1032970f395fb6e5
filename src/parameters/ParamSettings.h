#pragma once

#include <QString>

#include "link/ParameterSource.h"
#include "parameters/ParamEncoding.h"

namespace kx4 {

// The settings of both axes: the selected item of each choice setting
// (modeItem, homeItem of ActiveLevels), the accepted text of each parameter
// as the editor shows it, and the accepted numbers behind them. The
// ParameterStore is the host's copy; a data file image is another.
class ParamSettings : public ParameterSource {
public:
    virtual QString paramText(int axis, int box) const = 0;
    virtual void setModeItem(int axis, int index, int item) = 0;
    virtual void setHomeItem(int axis, int index, int item) = 0;
    virtual void setParamText(int axis, int box, const QString& text) = 0;
    virtual void setParamValue(int axis, int number, double value) = 0;

    ParamChoices choices(int axis) const {
        ParamChoices c;
        for (int i = 0; i < kModeCount; ++i) c.mode[i] = modeItem(axis, i);
        for (int i = 0; i < kHomeCount; ++i) c.home[i] = homeItem(axis, i);
        return c;
    }
};

}  // namespace kx4

#pragma once

#include <QString>

#include "link/ActiveLevels.h"
#include "parameters/ParamEncoding.h"

namespace kx4 {

// The settings of both axes as the parameter editor holds them: the selected
// item of each choice box (modeItem, homeItem of ActiveLevels) and the text of
// each parameter box. The editor's controls are the store of record; the
// transfers read and fill them through this.
class ParamSettings : public ActiveLevels {
public:
    virtual QString paramText(int axis, int box) const = 0;
    virtual void setModeItem(int axis, int index, int item) = 0;
    virtual void setHomeItem(int axis, int index, int item) = 0;
    virtual void setParamText(int axis, int box, const QString& text) = 0;

    ParamChoices choices(int axis) const {
        ParamChoices c;
        for (int i = 0; i < kModeCount; ++i) c.mode[i] = modeItem(axis, i);
        for (int i = 0; i < kHomeCount; ++i) c.home[i] = homeItem(axis, i);
        return c;
    }
};

}  // namespace kx4

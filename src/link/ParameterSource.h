#pragma once

#include "link/ActiveLevels.h"
#include "link/ParamDefaults.h"

namespace kx4 {

// What the link and the panels read of the host's copy of the parameters,
// which the parameter store keeps: the inputs' active levels, the accepted
// numbers (the user units are converted with parameters 18 and 19) and
// whether an axis holds changes the controller has not got.
class ParameterSource : public ActiveLevels {
public:
    // [axis][number], number 1 to 19; positions in the axis's user units.
    virtual const ParamValues& paramValues() const = 0;
    virtual bool paramsChanged(int axis) const = 0;
};

}  // namespace kx4

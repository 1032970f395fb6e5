#pragma once

#include "parameters/ParamMap.h"

namespace kx4 {

class ParamSettings;

// Which packed choice registers an upload of an axis held.
struct UploadedChoices {
    bool mode = false;
    bool home = false;
};

// Takes the uploaded registers of the axis into the settings: choices, texts
// as the editor shows them and the numbers; the scale of the axis becomes the
// uploaded one first, since the positions are shown through it. A register
// text that is not 8 hexadecimal digits leaves its settings as they were.
UploadedChoices FillParamSettings(ParamSettings& settings, int axis,
                                  const ParamRegisterTable& table);

}  // namespace kx4

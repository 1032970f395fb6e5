/*
 * Builds one axis's default settings from the mode, home-search and parameter tables, and
 * recognises the 2-axis model by its name.
 */
#include "files/DataFileImage.h"

#include "link/ParamDefaults.h"

namespace kx4 {

AxisFileSettings DefaultAxisFileSettings() {
    AxisFileSettings settings;
    for (int i = 0; i < kModeCount; ++i) settings.mode[i] = ModeTable()[i].defaultItem;
    for (int i = 0; i < kHomeCount; ++i) settings.home[i] = HomeTable()[i].defaultItem;
    for (const ParamSpec& spec : ParamTable())
        settings.param[spec.number - 1] = double(kParamDefaults[spec.number]);
    return settings;
}

bool IsTwoAxisModel(const QString& modelName) {
    // A name shorter than five characters never matches.
    return modelName.left(5) == QLatin1String("KX4S2");
}

}  // namespace kx4

/*
 * Copies one axis of an uploaded register table into the settings. The packed choice registers
 * come first, then the plain parameters, then the positions, which are converted to user units.
 * Any register whose text does not parse is skipped, and the returned flags say which packed
 * registers were read.
 */
#include "parameters/ParamUpload.h"

#include "link/ControllerState.h"
#include "link/Units.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamSettings.h"

namespace kx4 {

UploadedChoices FillParamSettings(ParamSettings& settings, int axis,
                                  const ParamRegisterTable& table) {
    const auto& rows = table[axis];
    UploadedChoices read;
    for (const int reg16 : {kModeRegister, kHomeRegister}) {
        const auto packed = UploadedRegister16(rows, reg16);
        // A register that does not parse leaves its choices unchanged and its flag false.
        if (!packed) continue;
        (reg16 == kModeRegister ? read.mode : read.home) = true;
        // Starting from the current choices means unpacking touches only the settings of this
        // register, and only those are written back. For example, the three home-search signal
        // levels are set while the mode register is handled.
        ParamChoices choices = settings.choices(axis);
        UnpackChoiceRegister(reg16, *packed, choices);
        for (int i = 0; i < kModeCount; ++i)
            if (ModeTable()[i].reg16 == reg16) settings.setModeItem(axis, i, choices.mode[i]);
        for (int i = 0; i < kHomeCount; ++i)
            if (HomeTable()[i].reg16 == reg16) settings.setHomeItem(axis, i, choices.home[i]);
    }

    // Plain parameters are stored first, so the scale values the position conversion reads are
    // already the uploaded ones.
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.field == ParamField::Signed24) continue;
        const auto value = UploadedParam(rows, spec.number);
        if (!value) continue;
        settings.setParamText(axis, spec.box, FormatNumber(*value, 0));
        settings.setParamValue(axis, spec.number, *value);
    }
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.field != ParamField::Signed24) continue;
        const auto pulses = UploadedParam(rows, spec.number);
        if (!pulses) continue;
        const QString letter = axisLetter(axis);
        const ParamValues& values = settings.paramValues();
        const QString shown = FormatUnits(values, letter, PulsesToUnits(values, letter, *pulses));
        settings.setParamText(axis, spec.box, shown);
        // The kept value is the shown text parsed back, not the raw pulses, so it matches the box.
        settings.setParamValue(axis, spec.number, ParseNumber(shown, nullptr));
    }
    return read;
}

}  // namespace kx4

#include "parameters/ParamRegisterValues.h"

#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Units.h"
#include "parameters/ParamMap.h"
#include "parameters/ParamSettings.h"

namespace kx4 {

namespace {

// Position k (1 to 3) is the k-th parameter held as a 24-bit position.
const ParamSpec& positionParam(int k) {
    int seen = 0;
    for (const ParamSpec& spec : ParamTable())
        if (spec.field == ParamField::Signed24 && ++seen == k) return spec;
    return ParamTable().back();
}

int positionIndex(const ParamSpec& position) {
    int k = 0;
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.field == ParamField::Signed24) ++k;
        if (&spec == &position) return k;
    }
    return 0;
}

}  // namespace

ParamRegisterValues::ParamRegisterValues(const ParamSettings& settings) : settings_(settings) {}

qint32 ParamRegisterValues::PositionToPulses(int k, int axis, double units,
                                             QStringList& refused) const {
    const ParamSpec& spec = positionParam(k);
    // The range applies to the whole pulses written: a position shown with the
    // decimals of its scale is rounded on the screen, and the limit itself
    // (8,388,607 pulses at 6/1 shows as 1,398,101.2) must still go back as the limit.
    const Decimal exact = UnitsToPulses(settings_.paramValues(), axisLetter(axis), units);
    bool fits = false;
    const qint64 pulses = exact.roundedHalfEven(&fits);
    const bool above = fits ? pulses > spec.max : exact.toDouble() > 0;
    if (!fits || above || pulses < spec.min) {
        refused << LoadMessage(spec.labelMessage) + QStringLiteral(" : ") +
                       LoadMessage(above ? kMaximumError : kMinimumError);
        return 0;
    }
    return qint32(pulses);
}

qint32 ParamRegisterValues::BuildRegisterValue(int axis, int reg16, QStringList& refused) const {
    if (reg16 == kModeRegister || reg16 == kHomeRegister)
        return PackChoiceRegister(reg16, settings_.choices(axis));
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.reg16 != reg16) continue;
        const double value = ParseNumber(settings_.paramText(axis, spec.box), nullptr);
        if (spec.field == ParamField::Signed24)
            return qint32(EncodeParamField(
                spec.field, PositionToPulses(positionIndex(spec), axis, value, refused)));
        return qint32(EncodeParamField(spec.field, Decimal::fromDouble(value).roundedHalfEven()));
    }
    return 0;
}

}  // namespace kx4

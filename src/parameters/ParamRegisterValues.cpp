#include "parameters/ParamRegisterValues.h"

#include "app/Messages.h"
#include "app/Prompter.h"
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

constexpr int kMinimumError = 148;
constexpr int kMaximumError = 149;

}  // namespace

ParamRegisterValues::ParamRegisterValues(const ControllerState& state, Prompter& prompter,
                                         const ParamSettings& settings)
    : state_(state), prompter_(prompter), settings_(settings) {}

qint32 ParamRegisterValues::PositionToPulses(int k, int axis, double units) const {
    const ParamSpec& spec = positionParam(k);
    const double pulses = UnitsToPulses(state_, axisLetter(axis), units).toDouble();
    if (pulses > double(spec.max) || pulses < double(spec.min)) {
        prompter_.inform(LoadMessage(spec.labelMessage) + QStringLiteral(" : ") +
                         LoadMessage(pulses > double(spec.max) ? kMaximumError : kMinimumError));
        return 0;
    }
    return qint32(UnitsToPulses(state_, axisLetter(axis), units).roundedHalfEven());
}

qint32 ParamRegisterValues::BuildRegisterValue(int axis, int reg16) const {
    if (reg16 == kModeRegister || reg16 == kHomeRegister)
        return PackChoiceRegister(reg16, settings_.choices(axis));
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.reg16 != reg16) continue;
        const double value = ParseNumber(settings_.paramText(axis, spec.box), nullptr);
        if (spec.field == ParamField::Signed24)
            return qint32(
                EncodeParamField(spec.field, PositionToPulses(positionIndex(spec), axis, value)));
        return qint32(EncodeParamField(spec.field, Decimal::fromDouble(value).roundedHalfEven()));
    }
    return 0;
}

}  // namespace kx4

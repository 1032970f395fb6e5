#pragma once

#include <QtGlobal>

namespace kx4 {

class ParamSettings;
class Prompter;

// The values written to the registers of the map, built from the editor's
// settings of an axis.
class ParamRegisterValues {
public:
    ParamRegisterValues(const ParamSettings& settings, Prompter& prompter);

    // The value of one 16-bit register of the map (positions: of their whole
    // 32-bit register); 0 for a register outside the map.
    qint32 BuildRegisterValue(int axis, int reg16) const;

    // User units of position parameter k (1 to 3: offset, limit +, limit -) as
    // pulses rounded half to even. Rounded pulses outside the 24-bit range: a
    // message naming the parameter and "Maximum Error" or "Minimum Error", and 0.
    qint32 PositionToPulses(int k, int axis, double units) const;

private:
    const ParamSettings& settings_;
    Prompter& prompter_;
};

}  // namespace kx4

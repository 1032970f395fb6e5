#pragma once

#include <QStringList>
#include <QtGlobal>

namespace kx4 {

class ParamSettings;

// The values written to the registers of the map, built from the editor's
// settings of an axis. A value that cannot be written adds the message that
// says why to `refused`; the caller shows it.
class ParamRegisterValues {
public:
    explicit ParamRegisterValues(const ParamSettings& settings);

    // The value of one 16-bit register of the map (positions: of their whole
    // 32-bit register); 0 for a register outside the map.
    qint32 BuildRegisterValue(int axis, int reg16, QStringList& refused) const;

    // User units of position parameter k (1 to 3: offset, limit +, limit -) as
    // pulses rounded half to even. Rounded pulses outside the 24-bit range: a
    // message naming the parameter and "Maximum Error" or "Minimum Error", and 0.
    qint32 PositionToPulses(int k, int axis, double units, QStringList& refused) const;

private:
    const ParamSettings& settings_;
};

}  // namespace kx4

#pragma once

#include <QtGlobal>
#include <array>

namespace kx4 {

// The factory values of the numeric parameters of an axis, by parameter
// number (1 to 19; 0 is unused). The positions (14 to 16) are in pulses, which
// are user units at the default scale 1000/1000 (parameters 18 and 19).
//
// The one source of the defaults: the shared state starts with them, and the
// parameter editor shows them, so a reset of the state can never leave a
// drive speed or the scale at 0 while the editor shows its default.
inline constexpr std::array<qint64, 20> kParamDefaults = {
    0,                  // no parameter 0
    10,                 // 1 speed multiplier
    400,     400,       // 2, 3 acceleration and deceleration rates
    50,                 // 4 start speed
    10,      100,       // 5, 6 drive speeds 1 and 2
    1000,    8000,      // 7, 8 drive speeds 3 and 4
    10,      100,       // 9, 10 post timers 1 and 2
    1000,               // 11 post timer 3
    20,      1000,      // 12, 13 home search low and high speed
    100,                // 14 home search offset
    8388607, -8388608,  // 15, 16 software limits + and -
    100,                // 17 end pulse width
    1000,    1000,      // 18, 19 pulse scale numerator and denominator
};

// ParamValue[axis][number] of both axes at the factory values.
using ParamValues = std::array<std::array<double, 20>, 2>;
inline ParamValues defaultParamValues() {
    ParamValues values{};
    for (auto& axis : values)
        for (std::size_t n = 0; n < kParamDefaults.size(); ++n) axis[n] = double(kParamDefaults[n]);
    return values;
}

}  // namespace kx4

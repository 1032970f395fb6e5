#pragma once

#include <QString>
#include <array>

#include "program/ProgramBlockEdit.h"

namespace kx4 {

struct ControllerState;
class ProgramTable;

// A position taught from the main window: the register, the axes whose
// program box is ticked, the selected speed (1 to 5) and the positions as
// the position labels show them (user units).
struct TeachRequest {
    int reg = 0;
    AxisFlags axes{};
    int speed = 1;
    std::array<QString, 2> positions;
};

// Writes an absolute move to the taught position into the register: X when
// its box is ticked or on the 1-axis model, Y on the 2-axis model when its
// box is ticked. Speed 5 becomes 4 (rows know speeds 1 to 4), Timer and End P
// are 0, and Both of X is 1 when both boxes are ticked. Returns the rows to send.
EditedRows TeachPosition(const ControllerState& state, ProgramTable& table,
                         const TeachRequest& request);

}  // namespace kx4

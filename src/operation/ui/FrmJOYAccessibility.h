#pragma once

namespace kx4 {

class FrmJOY;

// The accessible names of the joystick window's controls. The direction and
// stop buttons say what they drive now ("Left jog, X minus"), so the names
// are applied again whenever the layout lists relabel the buttons.
void applyAccessibleNames(FrmJOY& window);
// Tab follows the layout, row by row from the top left.
void applyTabOrder(FrmJOY& window);

}  // namespace kx4

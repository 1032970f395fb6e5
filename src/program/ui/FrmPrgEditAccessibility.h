#pragma once

namespace kx4 {

class FrmPrgEdit;

// The accessible names of the program editor's controls, in one table.
void applyAccessibleNames(FrmPrgEdit& window);
// Tab follows the layout: the grid, the register, the X line and the Y line
// from left to right, then the buttons.
void applyTabOrder(FrmPrgEdit& window);

}  // namespace kx4

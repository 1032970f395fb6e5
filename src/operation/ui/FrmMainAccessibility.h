#pragma once

namespace kx4 {

class FrmMain;

// The accessible names of the main window's controls, in one table.
void applyAccessibleNames(FrmMain& window);
// Tab follows the layout: the X row, the Y row, then the groups from left to
// right, then the buttons at the bottom.
void applyTabOrder(FrmMain& window);

}  // namespace kx4

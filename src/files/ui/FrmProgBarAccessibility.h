#pragma once

namespace kx4 {

class FrmProgBar;

// The accessible names of the progress window.
void applyAccessibleNames(FrmProgBar& window);

}  // namespace kx4

#pragma once

namespace kx4 {

class FrmAbout;
class FrmSelStyle;
class FrmSplash;

// The accessible names of the splash, model selection and version windows.
void applyAccessibleNames(FrmSplash& window);
void applyAccessibleNames(FrmSelStyle& window);
void applyAccessibleNames(FrmAbout& window);

}  // namespace kx4

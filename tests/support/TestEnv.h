#pragma once

#include <QString>

namespace kx4test {

// Points the settings store at a fresh temporary folder so that tests never
// touch an operator's real settings. Call before the first QSettings use.
void isolateSettings();

// The folder holding the built executables (kx4host, kx4sim).
QString buildDir();

}  // namespace kx4test

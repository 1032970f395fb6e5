#pragma once

#include <QString>

namespace kx4 {

// The program's version as "1.0.4", from the build.
QString ProgramVersion();

}  // namespace kx4

#pragma once

#include <QString>

namespace kx4 {

// Where the lamp pictures and the program icon are: image/ beside the
// executable when it is there (the build tree, or a copy of the program with
// its pictures), else share/kx4host/image of the installation the executable
// belongs to (bin/../share/kx4host/image). programDir: the executable's folder.
QString imageFolder(const QString& programDir);
// The same for the running program.
QString imageFolder();

}  // namespace kx4

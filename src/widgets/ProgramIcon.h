#pragma once

#include <QIcon>

namespace kx4 {

// The program icon, drawn for this program, beside the executable in image/.
QIcon programIcon();

}  // namespace kx4

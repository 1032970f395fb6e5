#pragma once

#include <QIcon>

namespace kx4 {

// The program icon, drawn for this program, in the program's image folder.
QIcon programIcon();

}  // namespace kx4

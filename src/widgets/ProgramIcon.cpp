/*
 * Loads the program icon from Program.ico in the program's image folder.
 */
#include "widgets/ProgramIcon.h"

#include "widgets/ImageFolder.h"

namespace kx4 {

QIcon programIcon() {
    return QIcon(imageFolder() + QStringLiteral("/Program.ico"));
}

}  // namespace kx4

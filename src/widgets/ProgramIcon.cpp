#include "widgets/ProgramIcon.h"

#include <QCoreApplication>

namespace kx4 {

QIcon programIcon() {
    return QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/image/Program.ico"));
}

}  // namespace kx4

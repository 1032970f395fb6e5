/*
 * Joins the three version numbers the build defines into dotted text.
 */
#include "base/ProgramVersion.h"

namespace kx4 {

QString ProgramVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(KX4_VERSION_MAJOR)
        .arg(KX4_VERSION_MINOR)
        .arg(KX4_VERSION_PATCH);
}

}  // namespace kx4

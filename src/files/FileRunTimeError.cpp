/*
 * Turns a QFile error kind into a numbered run-time error for the operator, adding the system's
 * own text in parentheses when it has any.
 */
#include "files/FileRunTimeError.h"

namespace kx4 {

RunTimeError FileRunTimeError(QFileDevice::FileError kind, const QString& systemText) {
    RunTimeError error;
    switch (kind) {
        case QFileDevice::ResourceError:
            error = {61, QStringLiteral("Disk full")};
            break;
        case QFileDevice::PermissionsError:
            error = {70, QStringLiteral("Permission denied")};
            break;
        case QFileDevice::WriteError:
        // Read and write failures share one error.
        case QFileDevice::ReadError:
            error = {57, QStringLiteral("Device I/O error")};
            break;
        // Any other kind, OpenError among them, falls back to 75.
        default:
            error = {75, QStringLiteral("Path/File access error")};
            break;
    }
    if (!systemText.isEmpty()) error.description += QStringLiteral(" (%1)").arg(systemText);
    return error;
}

}  // namespace kx4

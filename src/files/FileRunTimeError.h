#pragma once

#include <QFileDevice>
#include <QString>

#include "base/AskAfterError.h"

namespace kx4 {

// A failed file operation as the run-time error the operator is asked about:
// 61 "Disk full", 70 "Permission denied", 53 "File not found", 57 "Device
// I/O error" or 75 "Path/File access error", followed by the system's text.
RunTimeError FileRunTimeError(QFileDevice::FileError kind, const QString& systemText);

}  // namespace kx4

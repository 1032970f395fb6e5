#pragma once

#include <QString>

#include "link/diagnostics/ConnectionReport.h"

namespace kx4 {

class AppSettings;

// The connection check of this machine for the port `configured`: a port
// name ("COM3") or a device path; empty means the saved port, or COM1 when
// none is saved.
ConnectionReport CheckThisMachine(const AppSettings& settings, const QString& configured);

}  // namespace kx4

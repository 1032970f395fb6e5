#pragma once

#include <QList>
#include <QString>

#include "link/diagnostics/ConnectionReport.h"

namespace kx4 {

class AppSettings;
class SystemView;

struct PortEntry {
    QString name;
    QString device;
};

// "COM1" to "COM16" with their devices as the settings map them.
QList<PortEntry> ConfiguredPorts(const AppSettings& settings);

// Looks at every port, the user's rights and the programs known to take USB
// serial adapters away. `configured` is a port name of `ports` or a device
// path; a path that is none of the ports' devices is checked as a port of its own.
ConnectionReport CheckConnection(const SystemView& system, const QList<PortEntry>& ports,
                                 const QString& configured);

}  // namespace kx4

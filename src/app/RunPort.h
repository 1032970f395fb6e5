#pragma once

#include <QString>

namespace kx4 {

class AppSettings;

// The port of this run as the link knows it ("COM3") for a port named on the
// command line. A COM name stands as it is; a device path that is the device
// of a port gives that port; any other device path stands in for the saved
// port (COM1 when none is saved) for this run only, so that the menus and a
// successful connection save the port name and never the path.
QString RunPortName(const QString& port, AppSettings& settings);

}  // namespace kx4

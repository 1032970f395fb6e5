#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "link/diagnostics/SystemView.h"

namespace kx4 {

struct ProcessInfo {
    qint64 id = 0;
    QString name;
};

// What the connection check found about one port.
struct PortFacts {
    QString name;    // "COM5", or the device path named for this run
    QString device;  // as configured: "/dev/ttyUSB0", "/dev/serial/by-id/..."
    bool configured = false;
    bool present = false;
    QString realDevice;  // every link followed
    QString byId;        // its name under /dev/serial/by-id
    QString usbVendor;   // "0403"
    QString usbProduct;  // "6001"
    QString usbName;     // manufacturer and product texts
    QString driver;      // "ftdi_sio"
    int latencyMs = -1;  // FTDI latency timer; -1 when there is none
    QString latencyFile;
    FileAccess access;
    QList<ProcessInfo> holders;  // other processes that have it open

    bool looksUsable() const { return present && access.readWrite && holders.isEmpty(); }
};

struct ConnectionReport {
    QString configuredName;        // "COM5", a device path, or what the settings hold
    bool configuredKnown = false;  // the name is one of the ports below
    QList<PortFacts> ports;
    UserIdentity user;
    bool brlttyInstalled = false;
    QList<ProcessInfo> brltty;        // running brltty processes
    QList<ProcessInfo> modemManager;  // running ModemManager processes

    const PortFacts* configuredPort() const;
    // The exit status of --check-ports: 0 when the configured port looks usable.
    int exitStatus() const;
};

// The report as text, one finding a line, each with what to do about it.
QStringList ReportLines(const ConnectionReport& report);

}  // namespace kx4

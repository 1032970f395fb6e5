/*
 * Gathers the facts for the connection diagnosis through a SystemView: which processes hold which
 * /dev files, where each port's device resolves, its USB ids, driver and latency timer, its access
 * rights, and whether brltty or ModemManager is present. CheckConnection reads the process table
 * once. It then runs examine for each port entry against that table and marks the first entry that
 * matches the configured name or path. All findings go into one ConnectionReport.
 */
#include "link/diagnostics/ConnectionCheck.h"

#include <QHash>
#include <algorithm>

#include "base/PortNames.h"
#include "link/PortMap.h"
#include "link/diagnostics/SystemView.h"

namespace kx4 {

namespace {

// How far up from a tty's device folder the USB device with its ids may sit.
constexpr int kUsbLevels = 4;

// Checked by existence only; any one of these paths being present sets brlttyInstalled.
const QStringList kBrlttyPlaces{QStringLiteral("/usr/bin/brltty"),
                                QStringLiteral("/usr/sbin/brltty"), QStringLiteral("/bin/brltty"),
                                QStringLiteral("/sbin/brltty")};

// Returns empty when there is no slash or only a leading one. For example, "/sys" gives "", which
// ends the upward walk in readUsb.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QString() : path.left(slash);
}

// When there is no slash, lastIndexOf gives -1 and the whole path is returned.
QString baseName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// all holds every numbered /proc entry, this process included. byOpenFile leaves out this process
// and any device a process reaches through a pseudo-terminal master.
struct ProcessTable {
    QList<ProcessInfo> all;
    QHash<QString, QList<ProcessInfo>> byOpenFile;  // device path -> processes holding it
};

// The pseudo-terminal whose master side a descriptor of /dev/ptmx holds: the
// kernel names it in the descriptor's fdinfo ("tty-index:\t3" for /dev/pts/3).
QString ptySlaveOf(const SystemView& system, const QString& fdInfo) {
    const QStringList lines = system.readText(fdInfo).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("tty-index:"))) continue;
        bool ok = false;
        // "tty-index:" is 10 characters long, so mid(10) is the tab and number that follow it. A
        // descriptor without that line yields an empty path.
        const int index = line.mid(10).trimmed().toInt(&ok);
        if (ok && index >= 0) return QStringLiteral("/dev/pts/%1").arg(index);
    }
    return {};
}

bool isPtyMaster(const QString& target) {
    return target == QLatin1String("/dev/ptmx") || target == QLatin1String("/dev/pts/ptmx");
}

// Example: a process that holds /dev/ptmx, whose fdinfo names index 3, and also /dev/pts/3 is not
// listed as holding /dev/pts/3, because it is that line's far end.
ProcessTable readProcesses(const SystemView& system) {
    ProcessTable table;
    const qint64 own = system.ownProcessId();
    for (const QString& entry : system.entries(QStringLiteral("/proc"))) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number) continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        const ProcessInfo process{id, system.readText(folder + QStringLiteral("/comm"))};
        table.all << process;
        // This process appears in all but is never a holder, so the port this program has open is
        // not reported against it.
        if (id == own) continue;
        // Other users' descriptors are unreadable without privileges and stay unseen.
        const QString fds = folder + QStringLiteral("/fd");
        QStringList seen;
        // A process on the master side of a pseudo-terminal is the far end of
        // its line (a simulator), not a program that competes for the port.
        QStringList peerOf;
        for (const QString& fd : system.entries(fds)) {
            const QString target = system.linkTarget(fds + QLatin1Char('/') + fd);
            if (isPtyMaster(target)) {
                peerOf << ptySlaveOf(system, folder + QStringLiteral("/fdinfo/") + fd);
                continue;
            }
            // Only targets under /dev/ are kept. seen removes duplicates, so a process that opens
            // one device twice is listed once for it.
            if (target.startsWith(QLatin1String("/dev/")) && !seen.contains(target)) seen << target;
        }
        for (const QString& target : std::as_const(seen))
            if (!peerOf.contains(target)) table.byOpenFile[target] << process;
    }
    return table;
}

// Exact, case-sensitive match on the name read from comm.
QList<ProcessInfo> named(const ProcessTable& table, const QString& name) {
    QList<ProcessInfo> found;
    for (const ProcessInfo& p : table.all) {
        if (p.name == name) found << p;
    }
    return found;
}

// Follows /sys/class/tty/<name>/device. A tty without that folder leaves driver, latency and USB
// fields unset, so latencyMs stays -1.
void readUsb(const SystemView& system, PortFacts& port) {
    const QString tty = baseName(port.realDevice);
    const QString deviceFolder =
        system.resolved(QStringLiteral("/sys/class/tty/%1/device").arg(tty));
    if (deviceFolder.isEmpty()) return;
    port.driver = baseName(system.linkTarget(deviceFolder + QStringLiteral("/driver")));
    const QString latency = system.readText(deviceFolder + QStringLiteral("/latency_timer"));
    bool ok = false;
    const int ms = latency.toInt(&ok);
    // The latency file is recorded only when the value parses, so it is always set together with
    // latencyMs.
    if (ok) {
        port.latencyMs = ms;
        port.latencyFile = QStringLiteral("/sys/class/tty/%1/device/latency_timer").arg(tty);
    }
    QString folder = deviceFolder;
    // Checks the device folder and up to kUsbLevels parents above it, five folders in all. The
    // walk stops at the first one with an idVendor, or when parentOf returns empty.
    for (int level = 0; level <= kUsbLevels && !folder.isEmpty(); ++level) {
        const QString vendor = system.readText(folder + QStringLiteral("/idVendor"));
        if (!vendor.isEmpty()) {
            port.usbVendor = vendor;
            port.usbProduct = system.readText(folder + QStringLiteral("/idProduct"));
            QStringList names{system.readText(folder + QStringLiteral("/manufacturer")),
                              system.readText(folder + QStringLiteral("/product"))};
            // Empty texts are removed so a missing manufacturer or product leaves no stray space.
            names.removeAll(QString());
            port.usbName = names.join(QLatin1Char(' '));
            return;
        }
        folder = parentOf(folder);
    }
}

// Compares resolved paths, so any by-id link to the same device matches; the first entry listed
// wins.
QString byIdName(const SystemView& system, const QString& realDevice) {
    const QString folder = QStringLiteral("/dev/serial/by-id");
    for (const QString& entry : system.entries(folder)) {
        const QString path = folder + QLatin1Char('/') + entry;
        if (system.resolved(path) == realDevice) return path;
    }
    return {};
}

PortFacts examine(const SystemView& system, const PortEntry& entry, const ProcessTable& processes) {
    PortFacts port;
    port.name = entry.name;
    port.device = entry.device;
    // An empty device counts as absent without querying the system. An absent port comes back with
    // only its name and device filled in.
    port.present = !entry.device.isEmpty() && system.exists(entry.device);
    if (!port.present) return port;
    port.realDevice = system.resolved(entry.device);
    port.byId = byIdName(system, port.realDevice);
    readUsb(system, port);
    port.access = system.access(port.realDevice);
    // value() gives an empty list when no other process holds the device.
    port.holders = processes.byOpenFile.value(port.realDevice);
    return port;
}

}  // namespace

QList<PortEntry> ConfiguredPorts(const AppSettings& settings) {
    QList<PortEntry> ports;
    // One entry per port number, from 1 to kPortCount, in order.
    for (int n = 1; n <= PortMap::kPortCount; ++n)
        ports.append({PortName(n), PortMap::device(n, settings)});
    return ports;
}

ConnectionReport CheckConnection(const SystemView& system, const QList<PortEntry>& ports,
                                 const QString& configured) {
    ConnectionReport report;
    report.configuredName = configured;
    report.user = system.user();
    const ProcessTable processes = readProcesses(system);

    QList<PortEntry> checked = ports;
    // A leading slash marks a device path; any other text is compared with port names.
    const bool isPath = configured.startsWith(QLatin1Char('/'));
    const auto sameAs = [&](const PortEntry& p) {
        return isPath ? p.device == configured : p.name == configured;
    };
    // Example: configured "/dev/ttyACM0" matches no port device, so it is put first as an entry
    // whose name and device are both that path.
    if (isPath && std::none_of(checked.begin(), checked.end(), sameAs))
        checked.prepend({configured, configured});
    for (const PortEntry& entry : checked) {
        PortFacts port = examine(system, entry, processes);
        // Only the first match is marked. A device path shared by two ports marks the earlier one,
        // and configuredName becomes that port's name, such as "COM5".
        port.configured = !report.configuredKnown && sameAs(entry);
        if (port.configured) {
            report.configuredKnown = true;
            report.configuredName = entry.name;
        }
        report.ports << port;
    }

    report.brlttyInstalled = std::any_of(kBrlttyPlaces.begin(), kBrlttyPlaces.end(),
                                         [&](const QString& p) { return system.exists(p); });
    // Both lists come from the full process table, including processes whose descriptors could not
    // be read.
    report.brltty = named(processes, QStringLiteral("brltty"));
    report.modemManager = named(processes, QStringLiteral("ModemManager"));
    return report;
}

}  // namespace kx4

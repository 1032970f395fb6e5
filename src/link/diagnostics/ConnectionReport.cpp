/*
 * Turns a ConnectionReport into readable lines. They are: a heading, a block for each port that is
 * present or configured, one line for the other absent ports, warnings about brltty and
 * ModemManager, and a result. The result follows exitStatus, which rests on the configured port's
 * looksUsable, so the text matches the --check-ports exit code. The access advice tells apart a
 * group the user joined after the session began from a group the user is not in.
 */
#include "link/diagnostics/ConnectionReport.h"

namespace kx4 {

namespace {

// The group read and write permission bits in octal.
constexpr uint kGroupReadWrite = 0060;

// Reads the owner, group and other triplets at shifts 6, 3 and 0. For example, 0660 gives
// "rw-rw----"; setuid, setgid and sticky bits are not shown.
QString modeText(uint mode) {
    QString text;
    for (int shift = 6; shift >= 0; shift -= 3) {
        text += (mode >> shift) & 4 ? QLatin1Char('r') : QLatin1Char('-');
        text += (mode >> shift) & 2 ? QLatin1Char('w') : QLatin1Char('-');
        text += (mode >> shift) & 1 ? QLatin1Char('x') : QLatin1Char('-');
    }
    return text;
}

QString processList(const QList<ProcessInfo>& processes) {
    QStringList parts;
    for (const ProcessInfo& p : processes)
        parts << QStringLiteral("%1 (process %2)").arg(p.name).arg(p.id);
    return parts.join(QStringLiteral(", "));
}

QString accessLine(const PortFacts& port, const UserIdentity& user) {
    const FileAccess& a = port.access;
    const QString owned =
        QStringLiteral("Owned by %1:%2 (%3)").arg(a.owner, a.group, modeText(a.mode));
    if (a.readWrite) return owned + QStringLiteral("; you may read and write it.");
    const QString refused = owned + QStringLiteral("; you may not read and write it. ");
    // Group advice is given only when the group bits grant both read and write and the session
    // lacks that group. A group that is listed but not in the session was joined after login.
    const bool groupMay = (a.mode & kGroupReadWrite) == kGroupReadWrite;
    if (groupMay && !user.sessionGroups.contains(a.group)) {
        if (user.listedGroups.contains(a.group))
            return refused + QStringLiteral(
                                 "You are in the group %1 since this session began: log out "
                                 "and in again.")
                                 .arg(a.group);
        return refused + QStringLiteral(
                             "Add yourself to the group %1: sudo usermod -aG %1 \"$USER\", then "
                             "log in again.")
                             .arg(a.group);
    }
    // Reached when the group bits do not grant both rights, or when the session already has the
    // group and access is still refused.
    return refused + QStringLiteral("Ask the administrator for read and write access to %1.")
                         .arg(port.realDevice);
}

void addPort(QStringList& lines, const PortFacts& port, const UserIdentity& user) {
    // The device is left out of the title when it equals the name, as for a path checked as its
    // own port.
    const QString title =
        port.name == port.device ? port.name : QStringLiteral("%1: %2").arg(port.name, port.device);
    lines << (port.configured ? title + QStringLiteral(" (configured)") : title);
    if (!port.present) {
        lines << QStringLiteral(
            "  Not present. Plug the adapter in, or choose the port it appears as.");
        return;
    }
    QString present = QStringLiteral("  Present");
    if (port.realDevice != port.device) present += QStringLiteral(" as ") + port.realDevice;
    if (!port.byId.isEmpty() && port.byId != port.device)
        present += QStringLiteral(", also named ") + port.byId;
    lines << present + QLatin1Char('.');
    // There are two shapes. Without a vendor the line is "Driver d."; with one it is "USB v:p",
    // then the name and driver when known, then a full stop.
    if (!port.usbVendor.isEmpty() || !port.driver.isEmpty()) {
        QString usb = port.usbVendor.isEmpty()
                          ? QStringLiteral("  Driver %1.").arg(port.driver)
                          : QStringLiteral("  USB %1:%2").arg(port.usbVendor, port.usbProduct);
        if (!port.usbVendor.isEmpty()) {
            if (!port.usbName.isEmpty()) usb += QStringLiteral(", ") + port.usbName;
            if (!port.driver.isEmpty()) usb += QStringLiteral(", driver ") + port.driver;
            usb += QLatin1Char('.');
        }
        lines << usb;
    }
    // A timer above 1 ms gets advice naming its file, 0 or 1 is shown plainly, and -1 (no timer)
    // prints nothing.
    if (port.latencyMs > 1) {
        lines << QStringLiteral(
                     "  Latency timer %1 ms; 1 ms suits the controller's short replies: "
                     "echo 1 | sudo tee %2")
                     .arg(port.latencyMs)
                     .arg(port.latencyFile);
    } else if (port.latencyMs >= 0) {
        lines << QStringLiteral("  Latency timer %1 ms.").arg(port.latencyMs);
    }
    lines << QStringLiteral("  ") + accessLine(port, user);
    if (!port.holders.isEmpty()) {
        lines << QStringLiteral("  Held open by %1. Close that program, then connect again.")
                     .arg(processList(port.holders));
    }
}

}  // namespace

// Returns the first marked port; CheckConnection marks at most one.
const PortFacts* ConnectionReport::configuredPort() const {
    for (const PortFacts& port : ports) {
        if (port.configured) return &port;
    }
    return nullptr;
}

int ConnectionReport::exitStatus() const {
    const PortFacts* port = configuredPort();
    return port && port->looksUsable() ? 0 : 1;
}

QStringList ReportLines(const ConnectionReport& report) {
    QStringList lines{QStringLiteral("Connection check for user %1").arg(report.user.name)};
    const PortFacts* configured = report.configuredPort();
    // Reached only for a name that matches no port, because CheckConnection adds any unlisted
    // device path as a port of its own.
    if (!configured) {
        lines << QStringLiteral(
                     "The configured port \"%1\" is none of COM1 to COM16. Choose a port in the "
                     "Option menu, or give one with --port.")
                     .arg(report.configuredName);
    }
    lines << QString();

    QStringList missing;
    for (const PortFacts& port : report.ports) {
        // The configured port always gets its full block, even when absent; other absent ports
        // share the one summary line.
        if (!port.present && !port.configured) {
            missing << QStringLiteral("%1 (%2)").arg(port.name, port.device);
            continue;
        }
        addPort(lines, port, report.user);
    }
    if (!missing.isEmpty()) lines << QStringLiteral("Not present: ") + missing.join(", ");

    if (report.brlttyInstalled || !report.brltty.isEmpty()) {
        lines << QString();
        const QString state =
            report.brltty.isEmpty()
                ? QStringLiteral("brltty is installed.")
                : QStringLiteral("brltty is running: %1.").arg(processList(report.brltty));
        lines << state + QStringLiteral(
                             " It claims common USB serial adapters as braille displays; unless "
                             "you use a braille display, remove it: sudo apt remove brltty");
    }
    if (!report.modemManager.isEmpty()) {
        lines << QString();
        lines << QStringLiteral(
                     "ModemManager is running: %1. It probes new serial ports when they "
                     "appear; if the controller hears stray lines after plugging in, stop it: "
                     "sudo systemctl disable --now ModemManager")
                     .arg(processList(report.modemManager));
    }

    lines << QString();
    // An exit status of 0 requires a configured port, so configured is not null on this branch.
    if (report.exitStatus() == 0)
        lines << QStringLiteral("Result: %1 looks usable.").arg(configured->name);
    else
        lines << QStringLiteral("Result: %1 is not usable; see above.")
                     .arg(configured ? configured->name : report.configuredName);
    return lines;
}

}  // namespace kx4

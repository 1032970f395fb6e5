// The connection check on fixture trees of /dev, /sys and /proc: what it
// finds about each port, the advice it gives and its exit status.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEnv.h"
#include "base/AppSettings.h"
#include "link/diagnostics/ConnectionCheck.h"
#include "link/diagnostics/LocalSystemView.h"

using namespace kx4;

namespace {

// ownProcessId() returns this, so a fixture process with this id stands for this program and is
// not counted as holding a port.
constexpr qint64 kOwnPid = 777;
// Made by addFtdiAdapter as a link whose relative target ../../ttyUSB0 leads to /dev/ttyUSB0.
const QString kById = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0";
// The USB device folder under /sys in which addFtdiAdapter writes the vendor, product and name
// files.
const QString kUsbDevice = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2";

// A machine in a folder: files and links are real, the owners, rights and the
// user are told.
class FixtureSystem : public LocalSystemView {
public:
    // The base view reads the files under root; root_ is kept to place fixture files there, and
    // the user starts in dialout both in this session and in the group list.
    explicit FixtureSystem(const QString& root) : LocalSystemView(root), root_(root) {
        user_.name = "alice";
        user_.sessionGroups = user_.listedGroups = QStringList{"alice", "dialout"};
    }

    void addFile(const QString& path, const QByteArray& content = {}) {
        // Paths start with '/', so root_ + path is inside the fixture; the parent folder is made
        // first.
        QDir().mkpath(root_ + path.left(path.lastIndexOf('/')));
        QFile file(root_ + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Non-empty contents end with a newline, as kernel attribute files do; an empty file stays
        // empty.
        file.write(content + (content.isEmpty() ? "" : "\n"));
    }
    void addFolder(const QString& path) { QDir().mkpath(root_ + path); }
    void addLink(const QString& path, const QString& target) {
        QDir().mkpath(root_ + path.left(path.lastIndexOf('/')));
        // QVERIFY in a helper returns only from the helper, so the test goes on after a failed
        // link.
        QVERIFY(QFile::link(target, root_ + path));
    }
    // A device node stand-in, owned root:dialout rw-rw----.
    void addDevice(const QString& path, bool userMayReadWrite = true) {
        addFile(path);
        setAccess(path, "root", "dialout", 0660, userMayReadWrite);
    }
    void setAccess(const QString& path, const QString& owner, const QString& group, uint mode,
                   bool readWrite) {
        // Paths never given here get a default FileAccess from access(), as QHash::value does for
        // a missing key.
        access_[path] = FileAccess{true, owner, group, mode, readWrite};
    }
    // An FTDI adapter as the kernel shows it, appearing as /dev/ttyUSB0.
    void addFtdiAdapter(int latencyMs) {
        addDevice("/dev/ttyUSB0");
        // From /dev/serial/by-id the target ../../ttyUSB0 resolves to /dev/ttyUSB0.
        addLink(kById, "../../ttyUSB0");
        addFile(kUsbDevice + "/idVendor", "0403");
        addFile(kUsbDevice + "/idProduct", "6001");
        addFile(kUsbDevice + "/manufacturer", "FTDI");
        addFile(kUsbDevice + "/product", "FT232R USB UART");
        const QString port = kUsbDevice + "/1-2:1.0/ttyUSB0";
        // The report reads this number, so latencyMs 16 gives "Latency timer 16 ms" with advice.
        addFile(port + "/latency_timer", QByteArray::number(latencyMs));
        addFolder("/sys/bus/usb-serial/drivers/ftdi_sio");
        // Seven steps up from .../1-2/1-2:1.0/ttyUSB0 reach /sys, so the link resolves to
        // /sys/bus/usb-serial/drivers/ftdi_sio, made just before.
        addLink(port + "/driver", "../../../../../../../bus/usb-serial/drivers/ftdi_sio");
        addFolder("/sys/class/tty/ttyUSB0");
        // Three steps up from /sys/class/tty/ttyUSB0 reach /sys, so the link leads to the port
        // folder under kUsbDevice.
        addLink("/sys/class/tty/ttyUSB0/device",
                "../../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0");
    }
    // A process with open files: "/dev/ttyUSB0" and the like, as /proc shows them.
    void addProcess(qint64 pid, const QByteArray& name, const QStringList& openFiles) {
        const QString folder = QStringLiteral("/proc/%1").arg(pid);
        // comm holds the process name that the report quotes, as in "minicom (process 4242)".
        addFile(folder + "/comm", name);
        addFolder(folder + "/fd");
        // Descriptors are numbered from 0 in list order; each is a link to the file held open.
        for (int fd = 0; fd < openFiles.size(); ++fd)
            addLink(folder + QStringLiteral("/fd/%1").arg(fd), openFiles[fd]);
    }

    // The master side of pseudo-terminal `index` as descriptor `fd` of a
    // process: a link to /dev/ptmx whose fdinfo names the terminal.
    void addPtyMaster(qint64 pid, int fd, int index) {
        addLink(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd), "/dev/ptmx");
        // The fdinfo file gives the pseudo-terminal index on its tty-index line; masterOf 3 ties
        // it to /dev/pts/3.
        addFile(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd),
                QStringLiteral("pos:\t0\nflags:\t02\nmnt_id:\t25\nino:\t2\ntty-index:\t%1")
                    .arg(index)
                    .toLatin1());
    }

    // Rights and owners come from the map, not from the real files, which belong to whoever runs
    // the test.
    FileAccess access(const QString& path) const override { return access_.value(path); }
    UserIdentity user() const override { return user_; }
    qint64 ownProcessId() const override { return kOwnPid; }

    // Public so a test can change the groups before checking.
    UserIdentity user_;

private:
    QString root_;
    QHash<QString, FileAccess> access_;
};

// Only some of these devices are made by the fixtures; the rest appear on the "Not present" line
// in this order.
const QList<PortEntry> kPorts{{"COM1", "/dev/ttyS0"},
                              {"COM5", "/dev/ttyUSB0"},
                              {"COM6", "/dev/ttyUSB1"},
                              {"COM11", "/dev/ttyACM0"}};

// The lines of the part about one port: its title line and what follows, indented.
QStringList portSection(const QStringList& lines, const QString& title) {
    // The title must match a whole line exactly.
    const qsizetype start = lines.indexOf(title);
    // A missing section gives a marker line, so a failed comparison shows which title was not
    // found.
    if (start < 0) return {"<no section " + title + ">"};
    QStringList section{title};
    // The section runs while lines are indented by two spaces and ends at the first line that is
    // not.
    for (qsizetype i = start + 1; i < lines.size() && lines[i].startsWith("  "); ++i)
        section << lines[i];
    return section;
}

}  // namespace

class TestConnectionCheck : public QObject {
    Q_OBJECT
private slots:
    void usableAdapter();
    void accessAdvice_data();
    void accessAdvice();
    void portHeldByAnotherProcess();
    void pseudoTerminalPeerIsNoHolder_data();
    void pseudoTerminalPeerIsNoHolder();
    void missingDeviceAndBrltty();
    void modemManagerRunning();
    void latencyTimerOf16ms();
    void configuredByDevicePath_data();
    void configuredByDevicePath();
    void configuredNameUnknown();
    void portsFollowTheSettings();
    void realMachineAnswers();
};

void TestConnectionCheck::usableAdapter() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);
    system.addDevice("/dev/ttyS0");
    // A process holding a terminal that is no listed port does not show in any port's section.
    system.addProcess(100, "bash", {"/dev/pts/0"});
    system.addProcess(kOwnPid, "kx4host", {"/dev/ttyUSB0"});  // this program does not count

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    const QStringList lines = ReportLines(report);
    QCOMPARE(portSection(lines, "COM5: /dev/ttyUSB0 (configured)"),
             (QStringList{"COM5: /dev/ttyUSB0 (configured)", "  Present, also named " + kById + ".",
                          "  USB 0403:6001, FTDI FT232R USB UART, driver ftdi_sio.",
                          "  Latency timer 1 ms.",
                          "  Owned by root:dialout (rw-rw----); you may read and write it."}));
    // COM1 has no USB files under /sys, so its section has only presence and access.
    QCOMPARE(portSection(lines, "COM1: /dev/ttyS0"),
             (QStringList{"COM1: /dev/ttyS0", "  Present.",
                          "  Owned by root:dialout (rw-rw----); you may read and write it."}));
    // All absent ports share one line, in the order of the port list.
    QVERIFY(lines.contains("Not present: COM6 (/dev/ttyUSB1), COM11 (/dev/ttyACM0)"));
    QCOMPARE(lines.constLast(), QString("Result: COM5 looks usable."));
    // Neither installed nor running, brltty is not mentioned at all.
    QVERIFY(!lines.join('\n').contains("brltty"));
    QCOMPARE(report.exitStatus(), 0);
}

void TestConnectionCheck::accessAdvice_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QStringList>("sessionGroups");
    QTest::addColumn<QStringList>("listedGroups");
    QTest::addColumn<QString>("advice");
    // Not in dialout in the session nor in the group list: the advice is to join the group and log
    // in again.
    QTest::newRow("outside the group")
        << 0660u << QStringList{"alice"} << QStringList{"alice"}
        << "  Owned by root:dialout (rw-rw----); you may not read and write it. Add yourself to "
           "the group dialout: sudo usermod -aG dialout \"$USER\", then log in again.";
    // Listed in dialout but not in this session's groups: only logging in again is needed.
    QTest::newRow("added, not logged in again")
        << 0660u << QStringList{"alice"} << QStringList{"alice", "dialout"}
        << "  Owned by root:dialout (rw-rw----); you may not read and write it. You are in the "
           "group dialout since this session began: log out and in again.";
    // With 0600 the group has no rights, shown as rw-------, so joining it would not help.
    QTest::newRow("the group may not either")
        << 0600u << QStringList{"alice"} << QStringList{"alice"}
        << "  Owned by root:dialout (rw-------); you may not read and write it. Ask the "
           "administrator for read and write access to /dev/ttyUSB0.";
}

void TestConnectionCheck::accessAdvice() {
    QFETCH(uint, mode);
    QFETCH(QStringList, sessionGroups);
    QFETCH(QStringList, listedGroups);
    QFETCH(QString, advice);
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);
    // readWrite is false in every row, so the port is never usable here.
    system.setAccess("/dev/ttyUSB0", "root", "dialout", mode, false);
    system.user_.sessionGroups = sessionGroups;
    system.user_.listedGroups = listedGroups;

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    const QStringList lines = ReportLines(report);
    QCOMPARE(portSection(lines, "COM5: /dev/ttyUSB0 (configured)").constLast(), advice);
    QCOMPARE(lines.constLast(), QString("Result: COM5 is not usable; see above."));
    QCOMPARE(report.exitStatus(), 1);
}

void TestConnectionCheck::portHeldByAnotherProcess() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);
    // minicom holds the port twice; this program's own descriptor does not count.
    system.addProcess(4242, "minicom", {"/dev/pts/1", "/dev/ttyUSB0", "/dev/ttyUSB0"});
    system.addProcess(kOwnPid, "kx4host", {"/dev/ttyUSB0"});

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    const QStringList section = portSection(ReportLines(report), "COM5: /dev/ttyUSB0 (configured)");
    QCOMPARE(section.constLast(),
             QString("  Held open by minicom (process 4242). Close that program, then connect "
                     "again."));
    QCOMPARE(report.exitStatus(), 1);
}

void TestConnectionCheck::pseudoTerminalPeerIsNoHolder_data() {
    // A simulator (process 5000) holds the master of a pseudo-terminal (index
    // `masterOf`) and keeps /dev/pts/3 open as well; others may hold /dev/pts/3.
    QTest::addColumn<int>("masterOf");
    QTest::addColumn<bool>("secondProgram");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("status");
    const QString free = "  Owned by root:dialout (rw-rw----); you may read and write it.";
    // The simulator holds the master of pts/3, so its own descriptor of pts/3 does not make the
    // port held.
    QTest::newRow("the simulator on its own terminal") << 3 << false << free << 0;
    // A second program on the same terminal is still a holder.
    QTest::newRow("a second program on the simulator's terminal")
        << 3 << true
        << "  Held open by minicom (process 4242). Close that program, then connect again." << 1;
    // The master of pts/4 is no peer of pts/3, so the simulator counts as holding it.
    QTest::newRow("the master of another terminal is no peer")
        << 4 << false
        << "  Held open by kx4sim (process 5000). Close that program, then connect again." << 1;
}

void TestConnectionCheck::pseudoTerminalPeerIsNoHolder() {
    QFETCH(int, masterOf);
    QFETCH(bool, secondProgram);
    QFETCH(QString, last);
    QFETCH(int, status);
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addDevice("/dev/pts/3");
    // Descriptor 0 is /dev/null and 1 is /dev/pts/3; 2 is the master link added next.
    system.addProcess(5000, "kx4sim", {"/dev/null", "/dev/pts/3"});
    system.addPtyMaster(5000, 2, masterOf);
    if (secondProgram) system.addProcess(4242, "minicom", {"/dev/pts/3"});

    // A device path that is no listed port is checked as a port of its own, titled by the path.
    const ConnectionReport report = CheckConnection(system, kPorts, "/dev/pts/3");
    const QStringList section = portSection(ReportLines(report), "/dev/pts/3 (configured)");
    // Guards constLast against a section that has only its title.
    QVERIFY2(section.size() > 1, qPrintable(section.join('\n')));
    QCOMPARE(section.constLast(), last);
    QCOMPARE(report.exitStatus(), status);
}

void TestConnectionCheck::missingDeviceAndBrltty() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFile("/usr/bin/brltty");
    // A running brltty is found by its comm name, whatever files it holds.
    system.addProcess(812, "brltty", {"/dev/tty1"});

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    const QStringList lines = ReportLines(report);
    QCOMPARE(portSection(lines, "COM5: /dev/ttyUSB0 (configured)"),
             (QStringList{"COM5: /dev/ttyUSB0 (configured)",
                          "  Not present. Plug the adapter in, or choose the port it appears "
                          "as."}));
    QVERIFY(
        lines.contains("brltty is running: brltty (process 812). It claims common USB serial "
                       "adapters as braille displays; unless you use a braille display, "
                       "remove it: sudo apt remove brltty"));
    QCOMPARE(lines.constLast(), QString("Result: COM5 is not usable; see above."));
    QCOMPARE(report.exitStatus(), 1);

    // Installed but not running is told too.
    QVERIFY(QFile::remove(dir.path() + "/proc/812/comm"));
    QVERIFY(ReportLines(CheckConnection(system, kPorts, "COM5"))
                .contains("brltty is installed. It claims common USB serial adapters as braille "
                          "displays; unless you use a braille display, remove it: sudo apt "
                          "remove brltty"));
}

void TestConnectionCheck::modemManagerRunning() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);
    // A process with no open files is still found by its name.
    system.addProcess(530, "ModemManager", {});

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    QVERIFY(ReportLines(report).contains(
        "ModemManager is running: ModemManager (process 530). It probes new serial ports when "
        "they appear; if the controller hears stray lines after plugging in, stop it: sudo "
        "systemctl disable --now ModemManager"));
    // The ModemManager advice does not make the port unusable.
    QCOMPARE(report.exitStatus(), 0);
}

void TestConnectionCheck::latencyTimerOf16ms() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(16);

    const ConnectionReport report = CheckConnection(system, kPorts, "COM5");
    QVERIFY(portSection(ReportLines(report), "COM5: /dev/ttyUSB0 (configured)")
                .contains("  Latency timer 16 ms; 1 ms suits the controller's short replies: "
                          "echo 1 | sudo tee /sys/class/tty/ttyUSB0/device/latency_timer"));
    // ports follows the order of kPorts, so index 1 is COM5.
    QCOMPARE(report.ports[1].latencyMs, 16);
    QCOMPARE(report.exitStatus(), 0);  // slow, but usable
}

void TestConnectionCheck::configuredByDevicePath_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("presence");
    // A path equal to a listed port's device is reported under that port's name.
    QTest::newRow("a port's device is that port") << "/dev/ttyUSB0"
                                                  << "COM5: /dev/ttyUSB0 (configured)"
                                                  << "  Present, also named " + kById + ".";
    // The by-id link differs from every listed device, so it gets its own section, which names the
    // device it leads to.
    QTest::newRow("another path is a port of its own") << kById << kById + " (configured)"
                                                       << "  Present as /dev/ttyUSB0.";
}

void TestConnectionCheck::configuredByDevicePath() {
    QFETCH(QString, configured);
    QFETCH(QString, title);
    QFETCH(QString, presence);
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);

    const ConnectionReport report = CheckConnection(system, kPorts, configured);
    const QStringList section = portSection(ReportLines(report), title);
    QVERIFY2(section.size() > 1, qPrintable(section.join('\n')));
    QCOMPARE(section[1], presence);
    QCOMPARE(report.exitStatus(), 0);
}

void TestConnectionCheck::configuredNameUnknown() {
    QTemporaryDir dir;
    FixtureSystem system(dir.path());
    system.addFtdiAdapter(1);

    // A configured name that is not one of COM1 to COM16 gets a line of its own, second in the
    // report.
    const ConnectionReport report = CheckConnection(system, kPorts, "USB");
    const QStringList lines = ReportLines(report);
    QCOMPARE(lines[1], QString("The configured port \"USB\" is none of COM1 to COM16. Choose a "
                               "port in the Option menu, or give one with --port."));
    QCOMPARE(lines.constLast(), QString("Result: USB is not usable; see above."));
    QCOMPARE(report.exitStatus(), 1);
}

void TestConnectionCheck::portsFollowTheSettings() {
    // Isolated here since no init() slot does so for this class.
    kx4test::isolateSettings();
    AppSettings settings;
    // Overrides COM3's device in the Ports group; the other ports keep their defaults.
    settings.setValue("Ports", "COM3", "/dev/serial/by-id/usb-x");
    const QList<PortEntry> ports = ConfiguredPorts(settings);
    // ConfiguredPorts always lists COM1 to COM16; index 2 is COM3, index 4 COM5 and index 15
    // COM16.
    QCOMPARE(ports.size(), 16);
    QCOMPARE(ports[0].name, QString("COM1"));
    QCOMPARE(ports[0].device, QString("/dev/ttyS0"));
    QCOMPARE(ports[2].device, QString("/dev/serial/by-id/usb-x"));
    QCOMPARE(ports[4].device, QString("/dev/ttyUSB0"));
    QCOMPARE(ports[15].name, QString("COM16"));
    QCOMPARE(ports[15].device, QString("/dev/ttyACM5"));
}

void TestConnectionCheck::realMachineAnswers() {
    // The default view reads this machine: this process and its user are seen.
    LocalSystemView system;
    QCOMPARE(system.ownProcessId(), QCoreApplication::applicationPid());
    QVERIFY(!system.user().name.isEmpty());
    QVERIFY(!system.user().sessionGroups.isEmpty());
    QVERIFY(system.exists("/proc/self"));
    // /dev/null exists on the machine, so the port is present and its rights are read from the
    // real file.
    const ConnectionReport report = CheckConnection(system, {{"COM1", "/dev/null"}}, "COM1");
    QVERIFY(report.ports[0].present);
    QVERIFY(report.ports[0].access.known);
}

// Builds only a QCoreApplication, so the check runs without a display.
QTEST_GUILESS_MAIN(TestConnectionCheck)
#include "tst_connection_check.moc"

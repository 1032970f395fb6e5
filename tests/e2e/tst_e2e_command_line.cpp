// The built kx4host and its command line: faults, help, version and the port
// check end before any window and need no display (none is given here: a
// window would end the program with a crash, not a status); --port, --baud
// and --trace reach the simulator through the real port.

#include <QtTest>

#include "HostProcess.h"
#include "SimProcess.h"
#include "TestEnv.h"

using kx4test::HostProcess;
using kx4test::SimProcess;

namespace {

struct Run {
    int status = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs kx4host without a display: the X11 platform is asked for, and there is
// no display to open.
Run runWithoutDisplay(const QStringList& arguments, const QString& configFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", configFolder);
    env.insert("XDG_RUNTIME_DIR", configFolder);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kx4test::buildDir() + "/kx4host", arguments);
    Run run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

}  // namespace

class TestE2eCommandLine : public QObject {
    Q_OBJECT
private slots:
    void faultsEndBeforeAnyWindow_data();
    void faultsEndBeforeAnyWindow();
    void helpAndVersionWithoutDisplay();
    void checkPortsWithoutDisplay();
    void checkPortsOnTheSimulatorsDevice();
    void portRateAndTraceForThisRun();

private:
    QTemporaryDir config_;
};

void TestE2eCommandLine::faultsEndBeforeAnyWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("usage");
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << "kx4host: Unknown option 'bogus'." << true;
    QTest::newRow("rate not spoken beside a Qt option")
        << QStringList{"-platform", "offscreen", "--baud", "4800"}
        << "kx4host: Bad baud rate '4800': give one of 9600, 19200, 38400, 57600, 115200." << true;
    QTest::newRow("trace that cannot be written")
        << QStringList{"--trace", "/nonexistent-folder/kx4.trace"}
        << "kx4host: Cannot write the trace /nonexistent-folder/kx4.trace: No such file or "
           "directory"
        << false;
}

void TestE2eCommandLine::faultsEndBeforeAnyWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(bool, usage);
    const Run run = runWithoutDisplay(arguments, config_.path());
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QStringList lines = run.err.split('\n');
    QCOMPARE(lines.takeFirst(), line);
    if (usage)
        QVERIFY2(lines.first() == "Usage: kx4host [options]", qPrintable(run.err));
    else
        QCOMPARE(lines, QStringList{""});
}

void TestE2eCommandLine::helpAndVersionWithoutDisplay() {
    const Run help = runWithoutDisplay({"--help"}, config_.path());
    QVERIFY(!help.crashed);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith("Usage: kx4host [options]\n"), qPrintable(help.out));
    QVERIFY(help.out.contains("--check-ports"));
    QCOMPARE(help.err, QString());

    const Run version = runWithoutDisplay({"--version"}, config_.path());
    QVERIFY(!version.crashed);
    QCOMPARE(version.status, 0);
    QVERIFY2(QRegularExpression("^kx4host \\d+\\.\\d+\\.\\d+\\n$").match(version.out).hasMatch(),
             qPrintable(version.out));
}

void TestE2eCommandLine::checkPortsWithoutDisplay() {
    // A port that is not there: the report says so and the status is 1.
    const Run missing =
        runWithoutDisplay({"--check-ports", "--port", "/dev/kx4-no-such-port"}, config_.path());
    QVERIFY2(!missing.crashed, qPrintable(missing.err));
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.out.contains("/dev/kx4-no-such-port (configured)\n  Not present."),
             qPrintable(missing.out));

    // The saved port, with a Qt option beside: the report names it.
    QFile settings(config_.filePath("ZEMO-KX4S2A.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Text));
    settings.write("[Section1]\nPORT=COM6\n");
    settings.close();
    const Run saved = runWithoutDisplay({"-platform", "xcb", "--check-ports"}, config_.path());
    QVERIFY2(!saved.crashed, qPrintable(saved.err));
    QVERIFY(saved.status == 0 || saved.status == 1);
    QVERIFY2(saved.out.contains("COM6: /dev/ttyUSB1 (configured)"), qPrintable(saved.out));
}

void TestE2eCommandLine::checkPortsOnTheSimulatorsDevice() {
    // The simulator holds the other side of its pseudo-terminal: it is the
    // line's far end, and the port is free.
    SimProcess sim;
    QVERIFY(sim.start());
    const Run alone = runWithoutDisplay({"--check-ports", "--port", sim.ptyPath()}, config_.path());
    QVERIFY2(!alone.crashed, qPrintable(alone.err));
    QVERIFY2(!alone.out.contains("Held open by"), qPrintable(alone.out));
    QCOMPARE(alone.status, 0);

    // A second program on the simulator's device makes it busy.
    QFile holder(sim.ptyPath());
    QVERIFY(holder.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    const Run held = runWithoutDisplay({"--check-ports", "--port", sim.ptyPath()}, config_.path());
    QVERIFY2(!held.crashed, qPrintable(held.err));
    const QString heldBy = QStringLiteral("Held open by %1 (process %2).")
                               .arg(readFile("/proc/self/comm").trimmed())
                               .arg(QCoreApplication::applicationPid());
    QVERIFY2(held.out.contains(heldBy), qPrintable(held.out));
    QVERIFY2(!held.out.contains("Held open by kx4sim"), qPrintable(held.out));
    QCOMPARE(held.status, 1);
}

void TestE2eCommandLine::portRateAndTraceForThisRun() {
    SimProcess sim;
    QVERIFY(sim.start({"--baud", "38400"}));
    HostProcess host;
    const QString trace = config_.filePath("start.trace");
    // The saved port and rate are another's; the command line names the simulator.
    QVERIFY(host.start("[Section1]\nPORT=COM2\nBPS=9600\n",
                       {"--port", sim.ptyPath(), "--baud", "38400", "--trace", trace}));

    // The first probe goes to the simulator at the rate of the command line.
    const int answered = sim.waitForLogLine(QRegularExpression("^< VER$"), 10000);
    QVERIFY2(answered >= 0, qPrintable(sim.logLines().join('\n')));
    const QStringList probes =
        sim.logLines().filter(QRegularExpression("^[<~] VER"));  // "~": heard at another rate
    QCOMPARE(probes.first(), QString("< VER"));
    // A connection saves the rate, and the port name that stood for the device.
    QVERIFY2(host.waitForSettings("BPS=38400", 5000), qPrintable(host.settings()));
    QVERIFY(host.settings().contains("PORT=COM2"));
    QVERIFY(!host.settings().contains(sim.ptyPath()));

    // The trace starts with the first line of the start-up.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(trace).contains("POS"), 5000);
    const QStringList lines = readFile(trace).split('\n');
    QVERIFY2(lines.at(0).startsWith("# kx4host "), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1),
             QString("# ms since the link opened, > sent or < received, baud rate, why dropped, "
                     "text"));
    QVERIFY2(QRegularExpression("^ +\\d+ >  38400 +VER$").match(lines.at(2)).hasMatch(),
             qPrintable(lines.at(2)));
    QVERIFY2(QRegularExpression("^ +\\d+ <  38400 +VER KX4S2AU").match(lines.at(3)).hasMatch(),
             qPrintable(lines.at(3)));
    QVERIFY(host.isRunning());
}

QTEST_GUILESS_MAIN(TestE2eCommandLine)
#include "tst_e2e_command_line.moc"

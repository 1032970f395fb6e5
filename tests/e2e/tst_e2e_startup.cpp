// Start-up against the simulator: a host whose saved rate is not the
// controller's finds the controller by trying the other rates and saves
// the rate that answered.

#include <QtTest>

#include "HostProcess.h"
#include "SimProcess.h"
#include "TestEnv.h"

using kx4test::HostProcess;
using kx4test::SimProcess;

class TestE2eStartup : public QObject {
    Q_OBJECT
private slots:
    void fallsBackToTheControllerRate();
    void installedProgramAlwaysAsks();
};

void TestE2eStartup::fallsBackToTheControllerRate() {
    SimProcess sim;
    QVERIFY(sim.start({"--baud", "38400"}));
    HostProcess host;
    QVERIFY(host.start("[Section1]\nPORT=COM1\nBPS=19200\n[Ports]\nCOM1=" + sim.ptyPath() + "\n"));

    const QRegularExpression anyVer("^[<~] VER");

    // Three tries at the saved rate, three at 9600, then the controller's rate.
    const int answered = sim.waitForLogLine(QRegularExpression("^< VER$"), 10000);
    QVERIFY2(answered >= 0, qPrintable(sim.logLines().join('\n')));
    QStringList probes;
    for (const QString& line : sim.logLines().mid(0, answered + 1)) {
        if (anyVer.match(line).hasMatch()) probes << line;
    }
    QCOMPARE(probes, QStringList({"~ VER @19200", "~ VER @19200", "~ VER @19200", "~ VER @9600",
                                  "~ VER @9600", "~ VER @9600", "< VER"}));
    QVERIFY(sim.waitForLogLine(QRegularExpression("^> VER KX4S2AU "), 1000, answered) > answered);

    QVERIFY2(host.waitForSettings("BPS=38400", 5000), qPrintable(host.settings()));
    QVERIFY(host.isRunning());
}

// The installed program has no switch that answers its questions: with the
// variable the end-to-end tests once used set, the error box of a missing
// port is shown and waits for the operator, and nothing is logged.
void TestE2eStartup::installedProgramAlwaysAsks() {
    QTemporaryDir dir(QDir::tempPath() + "/kx4host-XXXXXX");
    QFile settings(dir.filePath("ZEMO-KX4S2A.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Text));
    settings.write("[Section1]\nPORT=COM1\nBPS=9600\n[Ports]\nCOM1=" +
                   dir.filePath("no-such-device").toUtf8() + "\n");
    settings.close();
    const QString log = dir.filePath("msgbox.log");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.path());
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("KX4_MSGBOX_LOG", log);
    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(kx4test::buildDir() + "/kx4host", {});
    QVERIFY(host.waitForStarted(3000));
    // An unattended program would have logged the box and gone on at once.
    QVERIFY(!host.waitForFinished(2000));
    QVERIFY(!QFile::exists(log));
    host.kill();
    host.waitForFinished(3000);
}

QTEST_GUILESS_MAIN(TestE2eStartup)
#include "tst_e2e_startup.moc"

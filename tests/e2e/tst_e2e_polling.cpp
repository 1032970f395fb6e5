// Status polling against the simulator through the real serial port: the main
// window shows the positions the simulator reports, and the simulator hears
// the poll cycle in its order.
#include <QLabel>
#include <QtTest>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "base/AppSettings.h"
#include "link/serial/QtSerialPort.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using namespace kx4test;

class TestE2ePolling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void mainWindowFollowsTheController();
};

void TestE2ePolling::mainWindowFollowsTheController() {
    HostOnSim rig;
    QVERIFY(rig.start({"--model", "KX4S2AU", "--baud", "9600"}));
    SimProcess& sim = rig.sim;
    Application& app = *rig.app;
    QCOMPARE(app.frmMain().lblOnLine->text(), QStringLiteral("On Line"));
    const int firstPoll = sim.waitForLogLine(QRegularExpression("^< POS$"), 3000);
    QVERIFY2(firstPoll >= 0, qPrintable(sim.logLines().join('\n')));

    // A preset drive of both axes, bracketed as every operator command is.
    app.host.poller.PausePolling();
    app.host.link.SendCommand(QStringLiteral("PIC 1000,-250"));
    app.host.poller.GetStatusStart();
    auto* x = app.frmMain().findChild<QLabel*>("lblPosition_0");
    auto* y = app.frmMain().findChild<QLabel*>("lblPosition_1");
    QTRY_COMPARE_WITH_TIMEOUT(x->text(), QStringLiteral("1,000"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(y->text(), QStringLiteral("-250"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(app.host.state.AxisBusy(), (AxisFlags{false, false}), 5000);
    app.host.poller.PausePolling();

    // From the first poll on, the cycle in its order; the drive command came between two polls.
    QStringList heard = sim.receivedLines();
    heard = heard.mid(heard.indexOf(QStringLiteral("POS")));
    heard.removeOne(QStringLiteral("PIC 1000,-250"));
    const QStringList cycle{"POS", "SPD", "POS", "SPD", "INR X", "INR Y", "ERD X", "ERD Y"};
    QVERIFY2(heard.size() >= 2 * cycle.size(), qPrintable(heard.join(' ')));
    for (qsizetype i = 0; i < heard.size(); ++i)
        QVERIFY2(heard[i] == cycle[i % cycle.size()], qPrintable(heard.mid(0, i + 1).join(' ')));
    QVERIFY(rig.prompter.shown.isEmpty());
}

QTEST_MAIN(TestE2ePolling)
#include "tst_e2e_polling.moc"

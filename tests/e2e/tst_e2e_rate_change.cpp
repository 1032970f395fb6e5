// Rate changes from the Option menu against the simulator through the real
// serial port. Each rate line must leave whole at the old rate before the
// port closes and puts back the line settings it found at open. With wire
// timing the simulator handles a line once its last character is in, at the
// rate the line then has.
#include <QtTest>

#include <QAction>
#include <QLabel>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "base/AppSettings.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using kx4test::HostOnSim;

class TestE2eRateChange : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }
    void rateChangesInARowReachTheController();
};

void TestE2eRateChange::rateChangesInARowReachTheController() {
    HostOnSim rig;
    QVERIFY(rig.start({"--wire-time"}));
    FrmMain& main = rig.app->frmMain();
    QCOMPARE(main.lblOnLine->text(), QString("On Line"));
    for (const QString rate : {"38400", "19200"}) {
        rig.prompter.answers << Answer::Ok;
        main.menuBps[rate == "38400" ? 3 : 4]->trigger();
        QVERIFY2(rig.sim.receivedLines().contains("SCI " + rate + ",8,1,0"),
                 qPrintable(rig.sim.logLines().join('\n')));
        QCOMPARE(main.lblOnLine->text(), QString("On Line"));
        QCOMPARE(AppSettings().value("Section1", "BPS"), rate);
    }
    QVERIFY(rig.sim.ignoredLines().filter(QRegularExpression("^SCI ")).isEmpty());
    QVERIFY(rig.app->host.poller.pollingEnabled());
}

QTEST_MAIN(TestE2eRateChange)
#include "tst_e2e_rate_change.moc"

// The main window's status displays against the simulator through the real
// serial port: silenced position polls make the positions look old within two
// poll cycles (ten slots of 50 ms), a cleared fault makes them live again, and
// a link that went down leaves every display old.
#include <QtTest>

#include <QLabel>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "link/Host.h"
#include "operation/ui/FrmMain.h"
#include "widgets/Lamp.h"

using namespace kx4;
using kx4test::HostOnSim;

namespace {

constexpr int kTwoPollCyclesMs = 2 * 10 * 50;

bool looksOld(const QWidget* display) {
    return display->styleSheet().contains("italic") && display->styleSheet().contains("dashed");
}

void savePicture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name));
}

}  // namespace

class TestE2eStaleValues : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }
    void silencedPositionsLookOldUntilAnswered();
    void linkGoneLeavesEveryDisplayOld();
};

void TestE2eStaleValues::silencedPositionsLookOldUntilAnswered() {
    HostOnSim rig;
    QVERIFY(rig.start());
    FrmMain& main = rig.app->frmMain();
    main.show();
    QVERIFY(rig.sim.waitForLogLine(QRegularExpression("^> POS "), 5000) >= 0);
    QLabel* position = main.lblPosition[0];
    const QString ownDescription = position->accessibleDescription();
    QVERIFY(!looksOld(position));

    rig.sim.command("fault silence=POS");
    QVERIFY(rig.sim.waitForLogLine(QRegularExpression("^# fault silence=POS"), 3000) >= 0);
    QElapsedTimer sinceFault;
    sinceFault.start();
    QTRY_VERIFY_WITH_TIMEOUT(looksOld(position), kTwoPollCyclesMs);
    QVERIFY2(sinceFault.elapsed() <= kTwoPollCyclesMs,
             qPrintable(QString::number(sinceFault.elapsed())));
    QVERIFY(looksOld(main.lblPosition[1]));
    // Speeds are still answered.
    QVERIFY(!looksOld(main.lblSpeed[0]));
    QVERIFY(!looksOld(main.pctRun[0]));

    // The age counts up in the tooltip and for the screen reader.
    const QRegularExpression aged("^X position, ([0-9]+) seconds? old$");
    QTRY_VERIFY_WITH_TIMEOUT(aged.match(position->toolTip()).captured(1).toInt() >= 1, 2000);
    QCOMPARE(position->accessibleDescription(), position->toolTip());
    QVERIFY(rig.app->host.state.Connected());
    savePicture(main, "main-stale-positions.png");

    rig.sim.command("clear");
    QTRY_VERIFY_WITH_TIMEOUT(!looksOld(position), kTwoPollCyclesMs);
    QCOMPARE(position->accessibleDescription(), ownDescription);
    QVERIFY(!position->toolTip().contains("old"));
    QVERIFY(rig.app->host.state.Connected());
    QCOMPARE(rig.app->host.display.errorCode(), QString());
}

void TestE2eStaleValues::linkGoneLeavesEveryDisplayOld() {
    HostOnSim rig;
    QVERIFY(rig.start());
    FrmMain& main = rig.app->frmMain();
    QVERIFY(rig.sim.waitForLogLine(QRegularExpression("^> ERD "), 5000) >= 0);

    rig.sim.command("fault silence=POS");
    // Five cycles without positions end the link.
    QTRY_COMPARE_WITH_TIMEOUT(rig.app->host.display.errorCode(), QString("408"), 8000);
    QTRY_VERIFY(!rig.app->host.state.Connected());
    for (QWidget* display : std::initializer_list<QWidget*>{main.lblPosition[0], main.lblSpeed[0],
                                                            main.pctRun[0], main.pctError[0]})
        QVERIFY2(looksOld(display), qPrintable(display->objectName()));
    QTRY_VERIFY(main.lblSpeed[0]->toolTip().startsWith("X speed, "));
    QVERIFY(main.pctRun[0]->accessibleDescription().startsWith("X run lamp, "));
    main.show();
    savePicture(main, "main-link-gone.png");
}

QTEST_MAIN(TestE2eStaleValues)
#include "tst_e2e_stale_values.moc"

// Jog against the simulator through the real serial port: a Preset jog moves
// the simulated axis by its distance and the panel's buttons return when the
// axis reports idle; a Scan click stops the axis it started.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "link/serial/QtSerialPort.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using kx4test::HostOnSim;
using kx4test::SimProcess;

class TestE2eJog : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }
    void presetMovesByItsDistance();
    void presetAtDriveSpeed_data();
    void presetAtDriveSpeed();
    void scanClickStops();

private:
    // The X position the simulator last reported, in pulses.
    static qint64 lastPositionX(const SimProcess& sim);
    // The X positions of the next `count` position replies.
    static QList<qint64> nextPositionsX(SimProcess& sim, int count);
};

qint64 TestE2eJog::lastPositionX(const SimProcess& sim) {
    const QStringList replies = sim.sentLines().filter(QRegularExpression("^POS "));
    if (replies.isEmpty()) return -1;
    return qint32(replies.last().mid(4, 8).toUInt(nullptr, 16));
}

QList<qint64> TestE2eJog::nextPositionsX(SimProcess& sim, int count) {
    QList<qint64> positions;
    int at = int(sim.logLines().size());
    for (int i = 0; i < count; ++i) {
        at = sim.waitForLogLine(QRegularExpression("^> POS "), 2000, at);
        if (at < 0) break;
        positions << qint32(sim.logLines().at(at).mid(6, 8).toUInt(nullptr, 16));
        ++at;
    }
    return positions;
}

void TestE2eJog::presetMovesByItsDistance() {
    HostOnSim rig;
    QVERIFY(rig.start());
    const SimProcess& sim = rig.sim;
    FrmMain& main = rig.app->frmMain();
    QCOMPARE(main.lblOnLine->text(), QString("On Line"));

    main.optJog[2]->click();
    main.optSpeed[4]->click();
    main.txtPulse[0]->setText("1,000");
    QTest::mouseClick(main.cmdRun[2], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedLines().contains("PIC 1000,0"), 2000);
    QVERIFY(!main.cmdHome[0]->isEnabled());
    // Speed 100 at the factory multiplier of 10: about one second.
    QTRY_COMPARE_WITH_TIMEOUT(lastPositionX(sim), qint64(1000), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(main.cmdHome[0]->isEnabled(), 3000);
    QVERIFY(main.cmdProgram[0]->isEnabled());
    QCOMPARE(rig.app->panelModel().driveRunning(0), false);
    QVERIFY(rig.prompter.shown.isEmpty());
}

// Speeds 1 to 4 are the axis's Drive Speed parameters, at their factory
// values as long as nothing was uploaded or edited.
void TestE2eJog::presetAtDriveSpeed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("speedLine");
    QTest::addColumn<int>("distance");  // about half a second at the multiplier of 10
    QTest::newRow("speed 1") << 1 << "SPD 10," << 50;
    QTest::newRow("speed 2") << 2 << "SPD 100," << 500;
    QTest::newRow("speed 3") << 3 << "SPD 1000," << 5000;
    QTest::newRow("speed 4") << 4 << "SPD 8000," << 40000;
}

void TestE2eJog::presetAtDriveSpeed() {
    QFETCH(int, speed);
    QFETCH(QString, speedLine);
    QFETCH(int, distance);
    HostOnSim rig;
    QVERIFY(rig.start());
    const SimProcess& sim = rig.sim;
    FrmMain& main = rig.app->frmMain();

    main.optJog[2]->click();
    main.optSpeed[speed - 1]->click();
    main.txtPulse[0]->setText(QString::number(distance));
    QTest::mouseClick(main.cmdRun[2], Qt::LeftButton);
    const QString presetLine = QStringLiteral("PIC %1,0").arg(distance);
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedLines().contains(presetLine), 2000);
    const QStringList received = sim.receivedLines();
    QCOMPARE(received.at(received.indexOf(presetLine) - 1), speedLine);
    QTRY_COMPARE_WITH_TIMEOUT(lastPositionX(sim), qint64(distance), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(main.cmdHome[0]->isEnabled(), 3000);
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestE2eJog::scanClickStops() {
    HostOnSim rig;
    QVERIFY(rig.start());
    SimProcess& sim = rig.sim;
    FrmMain& main = rig.app->frmMain();

    main.optJog[0]->click();
    main.optSpeed[4]->click();
    QTest::mouseClick(main.cmdRun[2], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedLines().contains("STO X"), 2000);
    const QStringList received = sim.receivedLines();
    QVERIFY(received.indexOf("JOG X") >= 0);
    QVERIFY(received.indexOf("JOG X") < received.indexOf("STO X"));
    // Stopped: the position replies that follow all give the same place.
    QTRY_VERIFY_WITH_TIMEOUT(main.cmdHome[0]->isEnabled(), 3000);
    const QList<qint64> positions = nextPositionsX(sim, 4);
    QCOMPARE(positions.size(), 4);
    const qint64 stoppedAt = positions.first();
    QVERIFY(stoppedAt > 0);
    QVERIFY(stoppedAt < 1000);
    QCOMPARE(positions, QList<qint64>(4, stoppedAt));
}

QTEST_MAIN(TestE2eJog)
#include "tst_e2e_jog.moc"

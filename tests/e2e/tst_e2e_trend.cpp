// The live trend against the simulator through the real serial port: a
// Preset jog of X is recorded from the poll replies the program already
// gets, as positions that end where the controller reports, speeds that rise
// and fall, and one run stretch. With KX4_IMAGE_DIR set, the window is saved
// there as live-trend.png.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/TrendWindow.h"
#include "link/Units.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/FrmTrend.h"
#include "widgets/PlotView.h"

using namespace kx4;
using kx4test::HostOnSim;

class TestE2eTrend : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    void presetJogIsRecordedAndDrawn() {
        HostOnSim rig;
        QVERIFY(rig.start());
        FrmMain& main = rig.app->frmMain();
        main.menuTrend->trigger();
        FrmTrend* trend = rig.app->trend().window();
        QVERIFY(trend);
        QVERIFY(QTest::qWaitForWindowExposed(trend));
        const TrendBuffer& buffer = rig.app->trend().buffer();
        QTRY_VERIFY_WITH_TIMEOUT(buffer.count(0) > 3, 3000);
        const int before = buffer.count(0);

        main.optJog[2]->click();
        main.optSpeed[4]->click();
        main.txtPulse[0]->setText("2,000");
        QTest::mouseClick(main.cmdRun[2], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(rig.sim.receivedLines().contains("PIC 2000,0"), 2000);
        // Halfway, while X runs: the picture of the README.
        QTRY_VERIFY_WITH_TIMEOUT(
            buffer.count(0) > 0 && buffer.sample(0, buffer.count(0) - 1).position >= 1400, 5000);
        QVERIFY(buffer.running(0));
        const QString folder = qEnvironmentVariable("KX4_IMAGE_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(trend->grab().save(QDir(folder).filePath(QStringLiteral("live-trend.png"))));
        }
        // The controller reports X at 2000 pulses (hexadecimal 7D0).
        const auto lastPos = [&] {
            const QStringList replies = rig.sim.sentLines().filter(QRegularExpression("^POS "));
            return replies.isEmpty() ? QString() : replies.last().mid(4, 8);
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastPos(), QStringLiteral("000007D0"), 6000);
        QTRY_VERIFY_WITH_TIMEOUT(main.cmdHome[0]->isEnabled(), 3000);
        // A few polls more at rest.
        const int settled = buffer.count(0);
        QTRY_VERIFY_WITH_TIMEOUT(buffer.count(0) >= settled + 3, 3000);

        // Every position the main window showed is in the rings, in order of time.
        const TrendSample last = buffer.sample(0, buffer.count(0) - 1);
        QCOMPARE(last.position, ParseNumber(main.lblPosition[0]->text(), nullptr));
        QCOMPARE(last.position, 2000.0);
        QCOMPARE(last.speed, 0.0);
        QCOMPARE(buffer.sample(1, buffer.count(1) - 1).position, 0.0);
        double fastest = 0;
        for (int i = before; i < buffer.count(0); ++i) {
            QVERIFY(buffer.sample(0, i).time >= buffer.sample(0, i - 1).time);
            QVERIFY(buffer.sample(0, i).position >= buffer.sample(0, i - 1).position);
            fastest = std::max(fastest, buffer.sample(0, i).speed);
        }
        QVERIFY2(fastest > 0, "the speed replies joined the samples");
        const QList<TrendRun> runs = buffer.runs(0);
        QCOMPARE(runs.size(), 1);
        QVERIFY(!runs[0].open);
        QVERIFY2(runs[0].to - runs[0].from > 0.5 && runs[0].to - runs[0].from < 5,
                 qPrintable(QString::number(runs[0].to - runs[0].from)));
        QVERIFY(buffer.runs(1).isEmpty());
        QVERIFY(!trend->plotPosition->accessibleDescription().contains("Nothing drawn"));
        QVERIFY(rig.prompter.shown.isEmpty());
    }
};

QTEST_MAIN(TestE2eTrend)
#include "tst_e2e_trend.moc"

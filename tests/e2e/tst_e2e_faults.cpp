// The program against the simulator through the real serial port, one row
// per fault the simulator injects into its replies, and the controller's
// own power-on run reaching the panel from its status replies.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "link/Host.h"
#include "operation/ui/FrmMain.h"
#include "program/ProgramStore.h"

using namespace kx4;
using kx4test::HostOnSim;
using kx4test::SimProcess;
using Outcome = RegisterTransactions::Outcome;

namespace {

constexpr int kNoRead = -1;

// Lines in `lines` from index `from` on that match `pattern`.
int countFrom(const QStringList& lines, qsizetype from, const QRegularExpression& pattern) {
    int n = 0;
    for (qsizetype i = qMax<qsizetype>(0, from); i < lines.size(); ++i)
        n += pattern.match(lines[i]).hasMatch();
    return n;
}

}  // namespace

class TestE2eFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }
    void faultOfTheController_data();
    void faultOfTheController();
    void powerOnProgramReachesThePanel();
    void hangUpDuringATransferShowsOneMessage_data();
    void hangUpDuringATransferShowsOneMessage();
};

void TestE2eFaults::faultOfTheController_data() {
    // console: what the simulator is told. read: a register read of X 7F
    // made with polling paused, its outcome and how many times it went out
    // (kNoRead: none). code, onLine, boxes: the program after some polling.
    QTest::addColumn<QString>("console");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<QStringList>("boxes");
    const QStringList none;
    QTest::newRow("silence on POS: 408 after five cycles")
        << "fault silence=POS" << kNoRead << 0 << "408" << false << none;
    QTest::newRow("third attempt answered")
        << "fault nth=3,IXR X7F" << int(Outcome::Answered) << 3 << "" << true << none;
    QTest::newRow("late reply counts for the next attempt")
        << "fault delay=150,IXR X7F" << int(Outcome::Answered) << 2 << "" << true << none;
    QTest::newRow("garbage is no answer")
        << "fault garbage=IXR X7F" << int(Outcome::Unanswered) << 3 << "" << true << none;
    QTest::newRow("overlong line is dropped")
        << "fault overlong=IXR X7F" << int(Outcome::Unanswered) << 3 << "" << true << none;
    QTest::newRow("split reply is put together")
        << "fault split=3,20,IXR X7F" << int(Outcome::Answered) << 1 << "" << true << none;
    QTest::newRow("hang-up during polling")
        << "hangup" << kNoRead << 0 << "" << false << QStringList{"Device was removed."};
}

void TestE2eFaults::faultOfTheController() {
    QFETCH(QString, console);
    QFETCH(int, read);
    QFETCH(int, sends);
    QFETCH(QString, code);
    QFETCH(bool, onLine);
    QFETCH(QStringList, boxes);
    HostOnSim rig;
    QVERIFY(
        rig.start({}, console == "hangup" ? HostOnSim::Device::OwnLink : HostOnSim::Device::Pty));
    SimProcess& sim = rig.sim;
    Host& host = rig.app->host;
    FrmMain& main = rig.app->frmMain();
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< POS$"), 5000) >= 0);

    for (qsizetype i = 0; i < boxes.size(); ++i) rig.prompter.expect();
    sim.command(console);
    const int applied =
        sim.waitForLogLine(QRegularExpression("^# " + QRegularExpression::escape(console)), 3000);
    QVERIFY(applied >= 0);

    if (read != kNoRead) {
        host.poller.PausePolling();
        const qsizetype from = sim.logLines().size();
        QString data;
        QCOMPARE(int(host.registers.ReadRegister32("X", 0x7F, &data, nullptr)), read);
        if (read == int(Outcome::Answered)) QCOMPARE(data.size(), 8);
        QTest::qWait(200);  // late and stray replies come in
        QCOMPARE(countFrom(sim.logLines(), from, QRegularExpression("^< IXR X7F$")), sends);
        host.poller.ResumePolling();
    }

    if (!code.isEmpty()) {
        // Ten slots of 50 ms a cycle: six cycles are three seconds.
        QTRY_COMPARE_WITH_TIMEOUT(host.display.errorCode(), code, 8000);
    } else if (onLine) {
        // Two more cycles of polling, answered.
        const QRegularExpression cycleEnd("^> ERD Y");
        const int first = sim.waitForLogLine(cycleEnd, 3000, int(sim.logLines().size()));
        QVERIFY(first >= 0);
        QVERIFY(sim.waitForLogLine(cycleEnd, 3000, first + 1) >= 0);
        QCOMPARE(host.display.errorCode(), QString());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!host.state.Connected(), 3000);
    }
    QTest::qWait(300);  // a second report of the same event would come now
    QCOMPARE(host.state.Connected(), onLine);
    QCOMPARE(main.lblOnLine->text(), onLine ? QString("On Line") : QString("Off Line"));
    QCOMPARE(host.poller.pollingEnabled(), onLine);
    QCOMPARE(rig.prompter.shown, boxes);

    const QStringList log = sim.logLines();
    if (code == "408") {
        // From the last answered position on: the POS of five whole cycles
        // (and of the one that was under way) went unanswered, then no more.
        qsizetype lastAnswer = log.size() - 1;
        while (lastAnswer >= 0 && !log[lastAnswer].startsWith("> POS ")) --lastAnswer;
        QVERIFY(lastAnswer >= 0);
        const int unanswered = countFrom(log, lastAnswer, QRegularExpression("^< POS$"));
        QVERIFY2(unanswered == 10 || unanswered == 11, qPrintable(QString::number(unanswered)));
    }
    if (console == "hangup") QVERIFY(!main.menuPort[1]->isVisible());
}

// The adapter goes while a run from the File menu moves registers (the
// programs of X up, the parameters of X down): one box says the device was
// removed, no register fault follows it, and the program table keeps what it
// held.
void TestE2eFaults::hangUpDuringATransferShowsOneMessage_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("download") << false;
}

void TestE2eFaults::hangUpDuringATransferShowsOneMessage() {
    QFETCH(bool, upload);
    HostOnSim rig;
    QVERIFY(rig.start({"--wire-time"}, HostOnSim::Device::OwnLink));
    SimProcess& sim = rig.sim;
    FrmMain& main = rig.app->frmMain();
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< POS$"), 5000) >= 0);
    const auto cells = rig.app->programs().table.cells();
    const QRegularExpression fifth(upload ? "^< IXR X5$" : "^< IHS XEA,");
    QTimer watch;  // the run's waits let it fire
    connect(&watch, &QTimer::timeout, [&] {
        if (sim.waitForLogLine(fifth, 0) < 0) return;
        watch.stop();
        sim.command("hangup");
    });
    watch.start(5);
    rig.prompter.expect();
    (upload ? main.menuUpPrg[1] : main.menuDownPara[1])->trigger();
    QVERIFY(!watch.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.app->host.state.Connected(), 3000);
    QTest::qWait(300);  // a second report of the same event would come now
    QCOMPARE(rig.prompter.shown, QStringList{"Device was removed."});
    QCOMPARE(rig.app->programs().table.cells(), cells);
}

// The controller starts its demonstration program on both axes at power-on;
// the panel learns it from the INR replies alone, lets the operator pause
// and end it, and returns to its former state when the controller reports
// the end.
void TestE2eFaults::powerOnProgramReachesThePanel() {
    HostOnSim rig;
    QVERIFY(rig.start({"--power-on-run", "prog"}));
    SimProcess& sim = rig.sim;
    FrmMain& main = rig.app->frmMain();
    const RunState& run = rig.app->host.run;
    QCOMPARE(main.lblOnLine->text(), QString("On Line"));
    const bool homeTicked = main.chkHome[0]->isChecked();

    QTRY_COMPARE_WITH_TIMEOUT(main.lblPrgStatus[0]->text(), QString("Run"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(main.lblPrgStatus[1]->text(), QString("Run"), 2000);
    QVERIFY(run.AutoStartBusy());
    QVERIFY(run.RunLock());
    QVERIFY(main.chkProgram[0]->isChecked());
    QVERIFY(main.chkProgram[1]->isChecked());
    QVERIFY(!main.chkProgram[0]->isEnabled());
    QVERIFY(main.cmdProgram[0]->isEnabled());
    QVERIFY(!main.cmdProgram[1]->isEnabled());
    QVERIFY(main.cmdProgram[2]->isEnabled());
    QVERIFY(!main.cmdRun[2]->isEnabled());

    QTest::mouseClick(main.cmdProgram[2], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedLines().contains("PSP XY"), 2000);
    QCOMPARE(main.lblPrgStatus[0]->text(), QString("Pause"));
    QTest::mouseClick(main.cmdProgram[2], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedLines().contains("EDP XY"), 2000);

    // The controller reports the end: the panel is the operator's again.
    QTRY_VERIFY_WITH_TIMEOUT(!run.AutoStartBusy(), 3000);
    QCOMPARE(main.lblPrgStatus[0]->text(), QString());
    QCOMPARE(main.lblPrgStatus[1]->text(), QString());
    QVERIFY(main.chkProgram[0]->isEnabled());
    QCOMPARE(main.chkHome[0]->isChecked(), homeTicked);
    QVERIFY(main.cmdRun[2]->isEnabled());
    QVERIFY(main.cmdProgram[1]->isEnabled());
    QVERIFY(rig.prompter.shown.isEmpty());
}

QTEST_MAIN(TestE2eFaults)
#include "tst_e2e_faults.moc"

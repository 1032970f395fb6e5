// The operation panel's model and the jog, home and program commands that
// read it, with no window: a QCoreApplication, a host on a fake port and a
// recorder in place of the panel's buttons.
#include <QSignalSpy>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "operation/HomeProgram.h"
#include "operation/JogDrive.h"
#include "operation/PanelEnabling.h"
#include "operation/PanelModel.h"
#include "parameters/ParameterStore.h"

using namespace kx4;
using kx4test::cell;

namespace {

// Stands in for the panel's buttons by logging each enabling call as text. The bool is printed as
// 0 or 1, so a lock shows as "JogExec 0". The ProgramButton is printed as its number, so the Step
// lock after a program run shows as "Program1 0".
class EnablingRecorder : public PanelEnabling {
public:
    void BtnEnabledHomeExec(bool on) override { calls << QStringLiteral("HomeExec %1").arg(on); }
    void BtnEnabledPrgExec(bool on) override { calls << QStringLiteral("PrgExec %1").arg(on); }
    void BtnEnabledJogExec(bool on) override { calls << QStringLiteral("JogExec %1").arg(on); }
    void setProgramButtonEnabled(ProgramButton button, bool on) override {
        calls << QStringLiteral("Program%1 %2").arg(button).arg(on);
    }
    QStringList calls;
};

// A host on line with the given model, polling off, so that every line
// written comes from the command under test.
struct Rig {
    // Declaration order is construction order. port, prompter and parameters must exist before
    // host, and model and enabling before jog and commands, which take references to them.
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    ParameterStore parameters;
    Host host{port, prompter, parameters};
    PanelModel model;
    EnablingRecorder enabling;
    JogDrive jog{host, model, enabling};
    HomeProgram commands{host, model, enabling};

    // Opens the fake port, reports the version as heard, sets the model and sets the command wait
    // to 1. Both axes start with preset "1,000" and Speed5 "100". With the parameter formula, Y's
    // Speed 3 is parameter 7 = 2003, which is the "SPD ,2003" expected below.
    explicit Rig(const QString& modelName) {
        port.open(QStringLiteral("/dev/fake"), 9600);
        host.link.versionHeard();
        host.dispatcher.setModelName(modelName);
        host.poller.setCommandWait(1);
        // Drive Speed s of axis a (parameter 4 + s) is 1000 * (a + 1) + s.
        for (int a : {X, Y})
            for (int s = 1; s <= 4; ++s) parameters.setParamValue(a, 4 + s, 1000 * (a + 1) + s);
        for (int a : {X, Y}) {
            model.setPresetText(a, QStringLiteral("1,000"));
            model.setSpeed5Text(a, QStringLiteral("100"));
        }
    }
    // Empty when no error is shown, which the rows write as "".
    QString errorCode() const { return host.display.errorCode(); }
};

}  // namespace

class TestPanelModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }

    // choicesChanged fires three times: the first Scan, speed 1 and unticking Y's home. The
    // repeated Scan, both out-of-range speeds (kSpeedCount and -1) and the unchanged "0" register
    // emit nothing. The selection stays at 1. A repeated identical program status also emits only
    // once, carrying the axis and the status text.
    void changesSignalOnlyWhenTheyChange() {
        PanelModel model;
        QSignalSpy choices(&model, &PanelModel::choicesChanged);
        QSignalSpy programs(&model, &PanelModel::programStatusChanged);
        model.setJogMode(PanelModel::Scan);
        model.setJogMode(PanelModel::Scan);
        model.setSpeedSelect(1);
        model.setSpeedSelect(PanelModel::kSpeedCount);  // no such option: kept
        model.setSpeedSelect(-1);
        model.setHomeTicked(Y, false);
        model.setRegisterText(QStringLiteral("0"));  // as it was
        QCOMPARE(choices.size(), 3);
        QCOMPARE(model.speedSelect(), 1);
        model.setProgramStatus(Y, PanelModel::kPause);
        model.setProgramStatus(Y, PanelModel::kPause);
        QCOMPARE(programs.size(), 1);
        QCOMPARE(programs.first(), (QVariantList{Y, QStringLiteral("Pause")}));
    }

    // These defaults are what the other tests start from when they leave a field unset.
    void defaultsAreThePanelAtStartUp() {
        const PanelModel model;
        QCOMPARE(model.jogMode(), PanelModel::Preset);
        QCOMPARE(model.speedSelect(), PanelModel::kSpeed5);
        QCOMPARE(model.registerText(), QStringLiteral("0"));
        for (int a : {X, Y}) {
            QVERIFY(model.homeTicked(a) && model.programTicked(a));
            QVERIFY(!model.driveRunning(a) && !model.homeRunning(a) && !model.programRunning(a));
        }
        QVERIFY(!model.scanPressed() && model.scanStartDone());
    }

    // Speed index 4 selects Speed5 and sends the Speed5 text (100). Indexes 0 to 3 send parameters
    // 5 to 8, for example X's Speed 1 is 1001. 1-axis models write one plain value, while 2-axis
    // lines keep a comma with the undriven axis left empty.
    void jogReadsTheModel_data() {
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("button");  // 0 X-, 1 Y-, 2 X+, 3 Y+
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("1-axis preset minus") << "KX4S1A" << int(PanelModel::Preset) << 4 << 0
                                             << "1,000" << QStringList{"SPD 100", "PIC -1000"};
        QTest::newRow("1-axis continuous, speed 1")
            << "KX4S1AU" << int(PanelModel::Continuous) << 0 << 2 << "1,000"
            << QStringList{"SPD 1001", "JOG X"};
        QTest::newRow("2-axis preset Y minus, speed 3")
            << "KX4S2AU" << int(PanelModel::Preset) << 2 << 1 << "250"
            << QStringList{"SPD ,2003", "PIC ,-250"};
        QTest::newRow("2-axis continuous X plus, speed 4")
            << "KX4S2AU" << int(PanelModel::Continuous) << 3 << 2 << "1,000"
            << QStringList{"SPD 1004,", "JOG X"};
    }
    // Even buttons drive X. Only the driven axis may be flagged as running, and the lock must be
    // exactly one JogExec(false).
    void jogReadsTheModel() {
        Rig rig(cell<QString>("modelName"));
        const int button = cell<int>("button");
        const int axis = button % 2 == 0 ? X : Y;
        rig.model.setJogMode(static_cast<PanelModel::JogMode>(cell<int>("mode")));
        rig.model.setSpeedSelect(cell<int>("speed"));
        rig.model.setPresetText(axis, cell<QString>("preset"));
        rig.jog.DriveStart(button);
        QCOMPARE(rig.port.written, cell<QStringList>("lines"));
        QVERIFY(rig.model.driveRunning(axis));
        QVERIFY(!rig.model.driveRunning(1 - axis));
        QCOMPARE(rig.enabling.calls, QStringList{"JogExec 0"});
    }

    // The responder runs inside the write of "SPD". DriveEnd there only records a pending release,
    // because the start has not finished. The start still sends "JOG X" and then, at its end, "STO
    // X", clearing both pressed and pending.
    void scanReleaseDuringTheStartStopsAtItsEnd() {
        Rig rig(QStringLiteral("KX4S2AU"));
        rig.model.setJogMode(PanelModel::Scan);
        bool releasedInsideStart = false;
        bool releaseNoted = false;
        rig.port.setResponder([&](const QString& line) -> QStringList {
            // The release arrives while the start sequence waits after its first line.
            if (line.startsWith(QLatin1String("SPD"))) {
                releasedInsideStart = !rig.model.scanStartDone();
                rig.jog.DriveEnd(2);
                releaseNoted = rig.model.scanReleasePending();
            }
            return {};
        });
        rig.jog.DriveStart(2);
        QVERIFY(releasedInsideStart && releaseNoted);
        QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG X", "STO X"}));
        QVERIFY(!rig.model.scanPressed() && !rig.model.scanReleasePending());
        QVERIFY(rig.model.scanStartDone());
    }

    void unusableValueSendsNothing_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("speed5");
        QTest::addColumn<QString>("code");
        QTest::newRow("preset not a number") << "1x"
                                             << "100"
                                             << "505";
        QTest::newRow("Speed5 not a number") << "1,000"
                                             << "1o0"
                                             << "505";
        QTest::newRow("Speed5 too high") << "1,000"
                                         << "99999"
                                         << "506";
    }
    // A preset or Speed5 value that cannot be used must stop the command before anything is
    // written, flagged or locked. Text that is not a number gives 505 and a value that is too high
    // gives 506.
    void unusableValueSendsNothing() {
        Rig rig(QStringLiteral("KX4S2AU"));
        rig.model.setPresetText(X, cell<QString>("preset"));
        rig.model.setSpeed5Text(X, cell<QString>("speed5"));
        rig.jog.DriveStart(2);
        QCOMPARE(rig.port.written, QStringList{});
        QCOMPARE(rig.errorCode(), cell<QString>("code"));
        QVERIFY(!rig.model.driveRunning(X));
        QCOMPARE(rig.enabling.calls, QStringList{});
    }

    // Speed5 is resent only when the axis is busy and Speed5 is the chosen speed. Neither an idle
    // axis nor Speed 1 writes anything. Y's value goes after the comma, as in "SPD ,250".
    void speed5IsSentOnlyWhileChosenAndMoving() {
        Rig rig(QStringLiteral("KX4S2AU"));
        rig.model.setSpeed5Text(Y, QStringLiteral("250"));
        rig.jog.SendSpeed5IfDriving(Y);  // Y idle
        rig.host.poller.statusHeard(Y, true);
        rig.model.setSpeedSelect(0);
        rig.jog.SendSpeed5IfDriving(Y);  // Speed 1 chosen
        QCOMPARE(rig.port.written, QStringList{});
        rig.model.setSpeedSelect(PanelModel::kSpeed5);
        rig.jog.SendSpeed5IfDriving(Y);
        QCOMPARE(rig.port.written, QStringList{"SPD ,250"});
    }

    // The register is written as two digits after the axes: 12 gives "PRG X12" and 63 gives "PST
    // XY63". 64 or an empty register gives 504, and no ticked axis gives 503. In every failing row
    // nothing is written.
    void homeAndProgramTakeTheTickedAxes_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("status");  // home or program status of X, Y after
        QTest::newRow("home both")
            << "home"
            << "XY"
            << "0" << QStringList{"HOM XY"} << "" << QStringList{"Run", "Run"};
        QTest::newRow("home Y") << "home"
                                << "Y"
                                << "0" << QStringList{"HOM Y"} << "" << QStringList{"", "Run"};
        QTest::newRow("home none") << "home"
                                   << ""
                                   << "0" << QStringList{} << "503" << QStringList{"", ""};
        QTest::newRow("run X at 12")
            << "run"
            << "X"
            << "12" << QStringList{"PRG X12"} << "" << QStringList{"Run", ""};
        QTest::newRow("step both at 63")
            << "step"
            << "XY"
            << "63" << QStringList{"PST XY63"} << "" << QStringList{"Step", "Step"};
        QTest::newRow("run, register 64") << "run"
                                          << "XY"
                                          << "64" << QStringList{} << "504" << QStringList{"", ""};
        QTest::newRow("step, no register") << "step"
                                           << "X"
                                           << "" << QStringList{} << "504" << QStringList{"", ""};
        QTest::newRow("run, none ticked") << "run"
                                          << ""
                                          << "5" << QStringList{} << "503" << QStringList{"", ""};
    }
    // The same letters tick both the home and program boxes, so each command sees the same axes.
    // An axis counts as running exactly when its expected status is non-empty.
    void homeAndProgramTakeTheTickedAxes() {
        Rig rig(QStringLiteral("KX4S2AU"));
        const QString command = cell<QString>("command");
        const QString ticked = cell<QString>("ticked");
        for (int a : {X, Y}) {
            rig.model.setHomeTicked(a, ticked.contains(axisLetter(a)));
            rig.model.setProgramTicked(a, ticked.contains(axisLetter(a)));
        }
        rig.model.setRegisterText(cell<QString>("reg"));
        if (command == "home") rig.commands.HomeRun();
        if (command == "run") rig.commands.ProgramRun();
        if (command == "step") rig.commands.ProgramStep();
        QCOMPARE(rig.port.written, cell<QStringList>("lines"));
        QCOMPARE(rig.errorCode(), cell<QString>("code"));
        const QStringList status = cell<QStringList>("status");
        for (int a : {X, Y}) {
            const bool home = command == "home";
            QCOMPARE(home ? rig.model.homeStatus(a) : rig.model.programStatus(a), status[a]);
            QCOMPARE(home ? rig.model.homeRunning(a) : rig.model.programRunning(a),
                     !status[a].isEmpty());
        }
    }

    // The observed sequence is: Run sends PRG with the zero-padded register, and Stop pauses with
    // PSP. After the INR pause replies, Run resumes with PRS instead of starting again. A Stop
    // then pauses again, and a second Stop right after it ends the program with EDP, leaving both
    // statuses empty.
    void programStopPausesThenEnds() {
        Rig rig(QStringLiteral("KX4S2AU"));
        rig.model.setRegisterText(QStringLiteral("5"));
        rig.commands.ProgramRun();
        QCOMPARE(rig.enabling.calls, (QStringList{"PrgExec 0", "Program1 0"}));
        QVERIFY(rig.host.run.RunLock());
        rig.commands.ProgramStop();
        // The status replies report the pause.
        rig.host.dispatcher.ParseReply(QStringLiteral("INR X1800, 0000"));
        rig.host.dispatcher.ParseReply(QStringLiteral("INR Y1800, 0000"));
        rig.commands.ProgramRun();
        rig.commands.ProgramStop();
        rig.commands.ProgramStop();
        QCOMPARE(rig.port.written,
                 (QStringList{"PRG XY05", "PSP XY", "PRS XY", "PSP XY", "EDP XY"}));
        for (int a : {X, Y}) QCOMPARE(rig.model.programStatus(a), QString());
    }

    // Once the link is closed, none of the three commands may write a line or change a running
    // flag or status.
    void linkDownSendsNothingAndChangesNothing() {
        Rig rig(QStringLiteral("KX4S2AU"));
        rig.host.link.CloseLink();
        rig.jog.DriveStart(2);
        rig.commands.HomeRun();
        rig.commands.ProgramRun();
        QCOMPARE(rig.port.written, QStringList{});
        for (int a : {X, Y}) {
            QVERIFY(!rig.model.driveRunning(a) && !rig.model.homeRunning(a));
            QCOMPARE(rig.model.programStatus(a), QString());
        }
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough because no window is built
// here.
QTEST_GUILESS_MAIN(TestPanelModel)
#include "tst_panel_model.moc"

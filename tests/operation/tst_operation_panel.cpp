/*
 * Checks the operation panel and its main window as Application builds them over a fake serial
 * port and a recording prompter. Fixture sets the model name on the dispatcher and lays out the
 * windows for that model. control finds widgets by object name, disabled lists which panel buttons
 * are off, and reply feeds one controller reply straight to the dispatcher without the port. The
 * tests cover the enabling routines, how idle INR replies release those locks, the full reset, the
 * clearing of error labels, parsing of raw link bytes, and lamp picture reloads.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "widgets/Lamp.h"

using namespace kx4;
using kx4test::cell;

namespace {

// These twenty buttons are the ones disabled() inspects. Most comparisons go through sorted, so
// their order matters only where a result is compared directly.
const QStringList kPanelButtons{"cmdRun_0",     "cmdRun_2",     "cmdStop_0",    "cmdClear_0",
                                "cmdRun_1",     "cmdRun_3",     "cmdStop_1",    "cmdClear_1",
                                "cmdJOY",       "cmdPosSet",    "cmdHome_0",    "cmdHome_1",
                                "cmdProgram_0", "cmdProgram_1", "cmdProgram_2", "cmdReset",
                                "cmdDsp_0",     "cmdDsp_1",     "cmdDsp_2",     "cmdDsp_3"};
// kXRow and the groups below are joined to build the expected disabled sets in the data rows.
const QStringList kXRow{"cmdRun_0", "cmdRun_2", "cmdStop_0", "cmdClear_0"};
const QStringList kYRowAndJoy{"cmdRun_1", "cmdRun_3", "cmdStop_1", "cmdClear_1", "cmdJOY"};
const QStringList kHome{"cmdHome_0", "cmdHome_1"};
const QStringList kProgram{"cmdProgram_0", "cmdProgram_1", "cmdProgram_2"};

// Members are built in declaration order. port and prompter must exist before app takes them, and
// main, panel and model can only bind after app is constructed.
struct Fixture {
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    Application app{port, prompter};
    FrmMain& main = app.frmMain();
    OperationPanel& panel = app.panel();
    PanelModel& model = app.panelModel();

    explicit Fixture(const QString& model) {
        app.host.dispatcher.setModelName(model);
        app.SetUpWindowsForModel(model);
    }
    // findChild searches every descendant of the main window. A missing name calls qFatal and
    // aborts the run, so a renamed widget fails loudly instead of handing a null pointer to the
    // test.
    template <typename T = QWidget>
    T* control(const QString& name) {
        T* w = main.findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Names come out in kPanelButtons order, which completionRules relies on when it compares the
    // result with an empty list.
    QStringList disabled() {
        QStringList names;
        for (const QString& name : kPanelButtons)
            if (!control(name)->isEnabled()) names << name;
        return names;
    }
    // The line goes straight to ParseReply, so these tests need no open port.
    void reply(const char* line) { app.host.dispatcher.ParseReply(QLatin1String(line)); }
    // The code label and the message label are joined with "|". An exact "|" means both labels are
    // empty.
    QString errorShown() {
        return control<QLabel>("lblError_0")->text() + "|" + control<QLabel>("lblError_1")->text();
    }
};

// Expected sets are built by concatenation and can overlap. Sorting and removing duplicates makes
// them comparable. For KX4S1A, jogJoy plus byModel lists the Y row twice, and that collapses to
// one copy.
QStringList sorted(QStringList list) {
    list.sort();
    list.removeDuplicates();
    return list;
}

}  // namespace

class TestOperationPanel : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once for the whole class, so every test here shares one isolated settings
    // store.
    void initTestCase() { kx4test::isolateSettings(); }

    // Each model gets one row per routine, named for example "KX4S1A JogJoyBtnEnabled". The list
    // gives the buttons that routine switches off when called with false.
    void enablingRoutines_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QStringList>("disabledByRoutine");
        const QStringList jogJoy = kXRow + kYRowAndJoy;
        for (const char* model : {"KX4S2AU", "KX4S1A"}) {
            const auto row = [&](const char* routine, const QStringList& off) {
                QTest::addRow("%s %s", model, routine) << model << routine << off;
            };
            row("JogJoyBtnEnabled", jogJoy);
            row("BtnEnabledMainAll", jogJoy + QStringList{"cmdPosSet"} + kHome + kProgram);
            row("BtnEnabledHomeExec", jogJoy + kProgram);
            row("BtnEnabledPrgExec", jogJoy + QStringList{"cmdPosSet"} + kHome);
            row("BtnEnabledJogExec", kHome + kProgram);
        }
    }
    // The routine is called through a member pointer looked up by name. The first check is the
    // baseline, then false must add exactly the routine's set. Calling true must return to the
    // baseline and must not re-enable the buttons the 1-axis model disabled.
    void enablingRoutines() {
        const QString model = cell<QString>("model");
        Fixture f(model);
        const QString routine = cell<QString>("routine");
        const QHash<QString, void (OperationPanel::*)(bool)> routines{
            {"JogJoyBtnEnabled", &OperationPanel::JogJoyBtnEnabled},
            {"BtnEnabledMainAll", &OperationPanel::BtnEnabledMainAll},
            {"BtnEnabledHomeExec", &OperationPanel::BtnEnabledHomeExec},
            {"BtnEnabledPrgExec", &OperationPanel::BtnEnabledPrgExec},
            {"BtnEnabledJogExec", &OperationPanel::BtnEnabledJogExec}};
        // The model set-up disables the Y row and the joystick of the 1-axis model for good.
        const QStringList byModel = model == "KX4S1A" ? kYRowAndJoy : QStringList{};
        QCOMPARE(sorted(f.disabled()), sorted(byModel));
        (f.panel.*routines.value(routine))(false);
        QCOMPARE(sorted(f.disabled()), sorted(cell<QStringList>("disabledByRoutine") + byModel));
        (f.panel.*routines.value(routine))(true);
        QCOMPARE(sorted(f.disabled()), sorted(byModel));
    }

    // keptDisabled names buttons that must stay off after X reports idle while Y is still busy. It
    // is checked only in the two-axis rows.
    void completionRules_data() {
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("axes");
        QTest::addColumn<QStringList>("keptDisabled");
        QTest::newRow("program on X")
            << "program"
            << "X" << QStringList{"cmdHome_0", "cmdRun_0", "cmdProgram_1"};
        QTest::newRow("home search on X") << "home"
                                          << "X" << QStringList{"cmdProgram_0", "cmdRun_0"};
        QTest::newRow("home search on both") << "home"
                                             << "XY" << QStringList{"cmdProgram_0", "cmdRun_1"};
        QTest::newRow("program on both") << "program"
                                         << "XY" << QStringList{"cmdHome_1", "cmdPosSet"};
        QTest::newRow("diagonal drive") << "drive"
                                        << "XY" << QStringList{"cmdHome_0", "cmdProgram_2"};
    }
    // Each running axis is marked busy through poller.statusHeard and flagged in the model the way
    // its activity would flag it. Then the matching lock routine is applied. The idle INR of the
    // last axis must re-enable every button and clear all flags and status labels.
    void completionRules() {
        Fixture f(QStringLiteral("KX4S2AU"));
        const ControllerState& st = f.app.host.state;
        const QString activity = cell<QString>("activity");
        const QString axes = cell<QString>("axes");
        const QList<int> running = axes == "XY" ? QList<int>{X, Y} : QList<int>{X};
        for (int a : running) {
            f.app.host.poller.statusHeard(a, true);
            if (activity == "program") {
                f.model.setProgramRunning(a, true);
                f.model.setProgramStatus(a, QStringLiteral("Run"));
            } else if (activity == "home") {
                f.model.setHomeRunning(a, true);
                f.model.setHomeStatus(a, QStringLiteral("Run"));
            } else {
                f.model.setDriveRunning(a, true);
            }
        }
        if (activity == "program") {
            f.panel.BtnEnabledPrgExec(false);
            // This repeats the extra Step lock that ProgramRun applies, so the completion must
            // undo it too.
            f.main.cmdProgram[1]->setEnabled(false);  // Run disables Step
        } else if (activity == "home") {
            f.panel.BtnEnabledHomeExec(false);
        } else {
            f.panel.BtnEnabledJogExec(false);
        }
        const QStringList kept = cell<QStringList>("keptDisabled");
        // With two axes, X finishes first. Its labels clear at once, but the kept buttons stay off
        // because Y is still busy.
        if (running.size() == 2) {
            f.reply("INR X0000, 0000");
            QCOMPARE(f.main.lblPrgStatus[X]->text(), QString());
            QCOMPARE(f.main.lblHmStatus[X]->text(), QString());
            for (const QString& name : kept)
                QVERIFY2(!f.control(name)->isEnabled(), qPrintable(name));
            QVERIFY(st.AxisBusy()[Y]);
        }
        // The final reply is for the last running axis: Y when both run, otherwise X.
        f.reply(running.size() == 2 ? "INR Y0000, 0000" : "INR X0000, 0000");
        QCOMPARE(f.disabled(), QStringList());
        for (int a : running) {
            QCOMPARE(f.main.lblPrgStatus[a]->text(), QString());
            QCOMPARE(f.main.lblHmStatus[a]->text(), QString());
            QVERIFY(!f.model.programRunning(a) && !f.model.homeRunning(a) &&
                    !f.model.driveRunning(a));
        }
    }

    // Only X ran a program. An idle reply for Y must not release X's lock, so Home X and PosSet
    // stay disabled.
    void idleAxisThatDidNotDriveKeepsProgramButtonsDisabled() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.model.setProgramRunning(X, true);
        f.app.host.poller.statusHeard(X, true);
        f.panel.BtnEnabledPrgExec(false);
        f.reply("INR Y0000, 0000");
        QVERIFY(!f.main.cmdHome[0]->isEnabled());
        QVERIFY(!f.main.cmdPosSet->isEnabled());
    }

    // Builds a fully active state: pause bits from replies, own run display begun, started and
    // auto flags set, model running flags, Y's status Pause, X's home status Run, and register
    // label 12. MainLabelReset must clear all of it, emit ownRunDisplayEnding exactly once, and
    // also re-enable every button that BtnEnabledMainAll(false) turned off.
    void resetReturnsToIdle() {
        Fixture f(QStringLiteral("KX4S2AU"));
        QSignalSpy ends(&f.app.host.run, &RunState::ownRunDisplayEnding);
        const ControllerState& st = f.app.host.state;
        RunState& run = f.app.host.run;
        f.reply("INR X1800, 0000");  // both axes report a paused program
        f.reply("INR Y1800, 0000");
        QVERIFY(st.PauseBit()[X] && st.PauseBit()[Y]);
        run.beginOwnRunDisplay();
        for (int a : {X, Y}) {
            run.setPrgStarted(a, true);
            run.setAutoPrgActive(a, true);
            run.setAutoHomeActive(a, true);
        }
        for (int a : {X, Y}) {
            f.model.setProgramRunning(a, true);
            f.model.setHomeRunning(a, true);
        }
        f.model.setProgramStatus(Y, QStringLiteral("Pause"));
        f.model.setHomeStatus(X, QStringLiteral("Run"));
        f.reply("IDC Y12");
        // "IDC Y12" puts 12 in Y's register label, which the reset must then empty.
        QCOMPARE(f.main.lblReg[Y]->text(), QStringLiteral("12"));
        f.panel.BtnEnabledMainAll(false);
        f.panel.MainLabelReset();
        QCOMPARE(ends.size(), 1);
        QVERIFY(!run.AutoStartBusy());
        for (int a : {X, Y}) {
            QVERIFY(!f.model.programRunning(a) && !run.PrgStarted()[a] && !st.PauseBit()[a] &&
                    !run.AutoPrgActive()[a]);
            QVERIFY(!f.model.homeRunning(a) && !run.AutoHomeActive()[a]);
            QCOMPARE(f.main.lblPrgStatus[a]->text() + f.main.lblHmStatus[a]->text() +
                         f.main.lblReg[a]->text(),
                     QString());
        }
        QCOMPARE(f.disabled(), QStringList());
    }

    // The two lines differ only in the pause bit, which the row names single out.
    void pausedOwnProgramShowsRunWhenResumed_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pause bit clear") << "INR X0800, 8000"
                                         << "Run";
        QTest::newRow("pause bit set") << "INR X1800, 8000"
                                       << "Pause";
    }
    // The model starts at Pause. With the own run display and auto program active on X, the INR
    // line alone decides whether the label shows Run or Pause.
    void pausedOwnProgramShowsRunWhenResumed() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.app.host.run.beginOwnRunDisplay();
        f.app.host.run.setAutoPrgActive(X, true);
        f.model.setProgramStatus(X, QStringLiteral("Pause"));
        f.app.host.dispatcher.ParseReply(cell<QString>("line"));
        QCOMPARE(f.main.lblPrgStatus[X]->text(), cell<QString>("shown"));
    }

    // Each gesture is a verb and an object name separated by a space. The verb picks the branch in
    // act.
    void clearingGestures_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("key typed into a preset box") << "key txtPulse_0";
        QTest::newRow("key on a jog button") << "key cmdRun_2";
        QTest::newRow("mouse press on a jog button") << "press cmdRun_1";
        QTest::newRow("focus entering Speed5") << "focus txtSpeed5_1";
        QTest::newRow("focus entering a preset box") << "focus txtPulse_0";
        QTest::newRow("click on the background") << "press panel";
        QTest::newRow("Input/Output button") << "click cmdDsp_2";
    }
    // The window is shown and exposed so that key and mouse events reach real widgets. Focus is
    // given by sending a FocusIn event directly with the tab reason. A "press" row sends press and
    // release at (1,1) rather than at the centre.
    void clearingGestures() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main));
        const QStringList gesture = cell<QString>("gesture").split(' ');
        QWidget* target = f.control(gesture[1]);
        const auto act = [&] {
            if (gesture[0] == "key") QTest::keyClick(target, Qt::Key_5);
            if (gesture[0] == "press") {
                QTest::mousePress(target, Qt::LeftButton, {}, QPoint(1, 1));
                QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(1, 1));
            }
            if (gesture[0] == "click") QTest::mouseClick(target, Qt::LeftButton);
            if (gesture[0] == "focus") {
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(target, &in);
            }
        };

        // An operator error shows code 505 and its message. Any gesture clears both labels and
        // must not be treated as a communication error.
        f.panel.ShowOperatorError(OperatorError::NotNumber);
        QCOMPARE(f.errorShown(), QStringLiteral("505|Please input number."));
        act();
        QCOMPARE(f.errorShown(), QStringLiteral("|"));
        QVERIFY(!f.app.host.state.CommError());

        // An axis error stays through clearing; an operator code still shows over it.
        f.reply("ERD Y4000");
        // After "ERD Y4000" the gesture leaves the Y program error (214) on screen. The following
        // OutOfRange then shows 506 over it. Once "ERD Y0000" clears the axis error, a gesture
        // empties both labels.
        act();
        QCOMPARE(f.errorShown(), QStringLiteral("214|Axis:Y  Program Error. "));
        f.panel.ShowOperatorError(OperatorError::OutOfRange);
        f.reply("ERD Y0000");
        QCOMPARE(f.errorShown(), QStringLiteral("506|Please input number within the limits."));
        act();
        QCOMPARE(f.errorShown(), QStringLiteral("|"));
    }

    // Raw bytes go through the opened fake port with CR between replies. QTRY_COMPARE spins the
    // event loop until the reader has dispatched them. Position 000003E8 shows as 1,000 and
    // FFFFFFFF as -1, while speed 00012345 shows as the digits 12,345.
    void linkRepliesReachTheWindow() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.port.open(QStringLiteral("/dev/fake"), 9600);
        f.port.feed("POS 000003E8,FFFFFFFF\rSPD 00012345,00000000\rIDC X05\r");
        QTRY_COMPARE(f.main.lblReg[X]->text(), QStringLiteral("5"));
        QCOMPARE(f.main.lblPosition[X]->text(), QStringLiteral("1,000"));
        QCOMPARE(f.main.lblPosition[Y]->text(), QStringLiteral("-1"));
        QCOMPARE(f.main.lblSpeed[X]->text(), QStringLiteral("12,345"));
    }

    // Repeated identical replies must not reload a lamp picture. Y's run lamp loads twice (lit on
    // the first 0800, unlit on the first 0000) and ends unlit. X's error lamp loads once for three
    // identical ERD lines and stays lit.
    void lampPicturesChangeOnlyWithTheState() {
        Fixture f(QStringLiteral("KX4S2AU"));
        Lamp* run = f.control<Lamp>("pctRun_1");
        Lamp* error = f.control<Lamp>("pctError_0");
        for (const char* line : {"INR Y0800, 0000", "INR Y0800, 0000", "INR Y0000, 0000",
                                 "INR Y0000, 0000", "ERD X0100", "ERD X0100", "ERD X0100"})
            f.reply(line);
        QCOMPARE(run->loadCount(), 2);
        QVERIFY(!run->isLit());
        QCOMPARE(error->loadCount(), 1);
        QVERIFY(error->isLit());
    }
};

// QTEST_MAIN creates a QApplication because the panel is built from widgets.
QTEST_MAIN(TestOperationPanel)
#include "tst_operation_panel.moc"

/*
 * Drives the main window through MotionRig on a fake port, with polling off. Each test clicks the
 * Home Search or Program buttons, named cmdHome_N and cmdProgram_N, and then checks the lines
 * written, the status labels, the panel model's running flags and RunState. The power-on tests
 * emit RunState's controller signals directly to stand for the decoded status, and then watch the
 * check boxes and buttons follow. Every test builds its own rig, so no state carries over between
 * tests.
 */
#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

#include "MotionRig.h"
#include "TestEnv.h"

using namespace kx4;

// The Home Search and Program groups: lines and status labels of each button
// on both models, the axis and register checks, the register box, and the
// controller's own power-on runs.
class TstHomeProgram : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once, before any test in the class.
    void initTestCase() { kx4test::isolateSettings(); }
    void programTransitions_data();
    void programTransitions();
    void runAndStepFlags();
    void homeRunAndStop();
    void homeBusyAxis();
    void noAxisTicked_data();
    void noAxisTicked();
    void badRegister();
    void oneAxisUsesXOnly();
    void registerBox_data();
    void registerBox();
    void linkDown();
    void ownProgramAtPowerOn();
    void ownHomeAndProgramTogether();
};

namespace {

// The labels are set through the panel model. The window's labels show the model's status, which
// labels() reads back.
void setLabels(MotionRig& rig, const QString& x, const QString& y) {
    rig.model().setProgramStatus(X, x);
    rig.model().setProgramStatus(Y, y);
}

AxisFlags runningPrograms(MotionRig& rig) {
    return {rig.model().programRunning(X), rig.model().programRunning(Y)};
}

AxisFlags runningHomes(MotionRig& rig) {
    return {rig.model().homeRunning(X), rig.model().homeRunning(Y)};
}

QStringList labels(MotionRig& rig) {
    return {rig.main().lblPrgStatus[X]->text(), rig.main().lblPrgStatus[Y]->text()};
}

}  // namespace

void TstHomeProgram::programTransitions_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("before");  // status labels X, Y
    QTest::addColumn<QString>("ticked");      // program check boxes
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("after");
    // The buttons by index: 0 is run, 1 is step, 2 is stop.
    const QString run = "cmdProgram_0", step = "cmdProgram_1", stop = "cmdProgram_2";
    const QString s2 = "KX4S2AU";
    // Run on an idle axis starts the program with the two-digit register ("PRG XY05"). Run on a
    // paused axis resumes it with PRS.
    QTest::newRow("both idle, run") << s2 << QStringList{"", ""} << "XY" << run
                                    << QStringList{"PRG XY05"} << QStringList{"Run", "Run"};
    QTest::newRow("both idle, step") << s2 << QStringList{"", ""} << "XY" << step
                                     << QStringList{"PST XY05"} << QStringList{"Step", "Step"};
    QTest::newRow("both run, stop pauses")
        << s2 << QStringList{"Run", "Run"} << "XY" << stop << QStringList{"PSP XY"}
        << QStringList{"Pause", "Pause"};
    QTest::newRow("both paused, run resumes") << s2 << QStringList{"Pause", "Pause"} << "XY" << run
                                              << QStringList{"PRS XY"} << QStringList{"Run", "Run"};
    // Stop pauses a running axis but ends a paused, stepping or idle one with EDP, which clears
    // its label.
    QTest::newRow("both paused, stop ends") << s2 << QStringList{"Pause", "Pause"} << "XY" << stop
                                            << QStringList{"EDP XY"} << QStringList{"", ""};
    QTest::newRow("both stepping, stop ends") << s2 << QStringList{"Step", "Step"} << "XY" << stop
                                              << QStringList{"EDP XY"} << QStringList{"", ""};
    QTest::newRow("both idle, stop ends") << s2 << QStringList{"", ""} << "XY" << stop
                                          << QStringList{"EDP XY"} << QStringList{"", ""};
    QTest::newRow("both stepping, step") << s2 << QStringList{"Step", "Step"} << "XY" << step
                                         << QStringList{"PST XY05"} << QStringList{"Step", "Step"};
    // Run on an axis that is already running or stepping sends nothing and changes nothing.
    QTest::newRow("both running, run sends nothing")
        << s2 << QStringList{"Run", "Run"} << "XY" << run << QStringList{}
        << QStringList{"Run", "Run"};
    QTest::newRow("both stepping, run sends nothing")
        << s2 << QStringList{"Step", "Step"} << "XY" << run << QStringList{}
        << QStringList{"Step", "Step"};
    // When the axes differ, each gets the line for its own state, X first: an idle X is started
    // while a paused Y is resumed.
    QTest::newRow("unequal, run resumes Y only")
        << s2 << QStringList{"Run", "Pause"} << "XY" << run << QStringList{"PRS Y"}
        << QStringList{"Run", "Run"};
    QTest::newRow("unequal, run starts X")
        << s2 << QStringList{"", "Pause"} << "XY" << run << QStringList{"PRG X05", "PRS Y"}
        << QStringList{"Run", "Run"};
    QTest::newRow("unequal, stop") << s2 << QStringList{"Run", "Pause"} << "XY" << stop
                                   << QStringList{"PSP X", "EDP Y"} << QStringList{"Pause", ""};
    // Step sends one PST for every ticked axis, whatever state each is in.
    QTest::newRow("unequal, step") << s2 << QStringList{"", "Step"} << "XY" << step
                                   << QStringList{"PST XY05"} << QStringList{"Step", "Step"};
    QTest::newRow("Y only, stop pauses") << s2 << QStringList{"", "Run"} << "Y" << stop
                                         << QStringList{"PSP Y"} << QStringList{"", "Pause"};
    QTest::newRow("X only, run") << s2 << QStringList{"", ""} << "X" << run
                                 << QStringList{"PRG X05"} << QStringList{"Run", ""};
    QTest::newRow("X only, step") << s2 << QStringList{"", "Run"} << "X" << step
                                  << QStringList{"PST X05"} << QStringList{"Step", "Run"};
    // One-axis models always use X. Here only Y is ticked, and below no axis is ticked, yet the
    // line goes to X.
    QTest::newRow("1-axis run") << "KX4S1A" << QStringList{"", ""} << "Y" << run
                                << QStringList{"PRG X05"} << QStringList{"Run", ""};
    QTest::newRow("1-axis stop") << "KX4S1A" << QStringList{"Run", ""} << "XY" << stop
                                 << QStringList{"PSP X"} << QStringList{"Pause", ""};
    QTest::newRow("1-axis step") << "KX4S1AU" << QStringList{"", ""} << "" << step
                                 << QStringList{"PST X05"} << QStringList{"Step", ""};
}

void TstHomeProgram::programTransitions() {
    QFETCH(QString, model);
    QFETCH(QStringList, before);
    QFETCH(QString, ticked);
    QFETCH(QString, button);
    MotionRig rig(model);
    // A register of 5 is written as "05" in the expected lines.
    rig.main().txtReg->setText("5");
    for (int a : {X, Y}) rig.main().chkProgram[a]->setChecked(ticked.contains(axisLetter(a)));
    setLabels(rig, before[0], before[1]);
    // Cleared again so that only the click's own lines are compared.
    rig.port.written.clear();
    rig.click(button);
    QTEST(rig.port.written, "lines");
    QTEST(labels(rig), "after");
}

void TstHomeProgram::runAndStepFlags() {
    MotionRig rig;
    rig.main().txtReg->setText("12");
    // IDC replies set the register labels, as "IDC Y07" shows 7 on Y.
    for (const char* reply : {"IDC X07", "IDC Y07"}) rig.app.host.dispatcher.ParseReply(reply);
    QCOMPARE(rig.main().lblReg[Y]->text(), QString("7"));
    for (int a : {X, Y}) rig.run().setPrgStarted(a, true);
    // Run on X only: Y, with no status, forgets its register.
    rig.main().chkProgram[Y]->setChecked(false);
    // A run on X only: Y loses its running flag, its started flag and its register label. X's
    // register label is emptied too.
    rig.click("cmdProgram_0");
    QCOMPARE(rig.port.written, QStringList{"PRG X12"});
    QCOMPARE(runningPrograms(rig), (AxisFlags{true, false}));
    QCOMPARE(rig.run().PrgStarted(), (AxisFlags{true, false}));
    QCOMPARE(rig.main().lblReg[X]->text(), QString());
    QCOMPARE(rig.main().lblReg[Y]->text(), QString());
    // Run locks the speed changes and disables Step until the run ends.
    QCOMPARE(rig.run().RunLock(), true);
    QVERIFY(!rig.main().cmdProgram[1]->isEnabled());  // Step waits for the run to end

    // Step does not lock the speed changes and disables Run.
    MotionRig stepRig;
    stepRig.click("cmdProgram_1");
    QCOMPARE(stepRig.run().RunLock(), false);
    QCOMPARE(runningPrograms(stepRig), (AxisFlags{true, true}));
    QVERIFY(!stepRig.main().cmdProgram[0]->isEnabled());
}

void TstHomeProgram::homeRunAndStop() {
    MotionRig rig;
    rig.click("cmdHome_0");
    QCOMPARE(rig.port.written, QStringList{"HOM XY"});
    // Home run sets both running flags and shows "Run" on both axes. Stop with X unticked goes to
    // Y alone.
    QCOMPARE(runningHomes(rig), (AxisFlags{true, true}));
    QCOMPARE(rig.main().lblHmStatus[X]->text(), QStringLiteral("Run"));
    QCOMPARE(rig.main().lblHmStatus[Y]->text(), QStringLiteral("Run"));
    rig.main().chkHome[X]->setChecked(false);
    rig.click("cmdHome_1");
    QCOMPARE(rig.port.written.last(), QStringLiteral("OGE Y"));
    // Stop leaves the flags to the axes' idle reports.
    QCOMPARE(runningHomes(rig), (AxisFlags{true, true}));
}

void TstHomeProgram::homeBusyAxis() {
    MotionRig rig;
    // X is reported busy before the click. The click then writes only "INR X", raises 501 and
    // starts no home search.
    rig.app.host.poller.statusHeard(X, true);
    rig.click("cmdHome_0");
    QCOMPARE(rig.port.written, QStringList{"INR X"});
    QCOMPARE(rig.errorCode(), QStringLiteral("501"));
    QCOMPARE(runningHomes(rig), (AxisFlags{false, false}));
    QCOMPARE(rig.main().lblHmStatus[X]->text(), QString());
}

void TstHomeProgram::noAxisTicked_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("home run") << "cmdHome_0";
    QTest::newRow("home stop") << "cmdHome_1";
    QTest::newRow("program run") << "cmdProgram_0";
    QTest::newRow("program step") << "cmdProgram_1";
    QTest::newRow("program stop") << "cmdProgram_2";
}

// With nothing ticked on a two-axis model, every button writes nothing and raises 503.
void TstHomeProgram::noAxisTicked() {
    QFETCH(QString, button);
    MotionRig rig;
    for (int a : {X, Y}) {
        rig.main().chkHome[a]->setChecked(false);
        rig.main().chkProgram[a]->setChecked(false);
    }
    rig.click(button);
    QCOMPARE(rig.port.written, QStringList{});
    QCOMPARE(rig.errorCode(), QStringLiteral("503"));
}

void TstHomeProgram::badRegister() {
    MotionRig rig;
    rig.main().txtReg->setText("a");
    // Register text that is not a number blocks Run and Step with 504.
    for (const QString button : {"cmdProgram_0", "cmdProgram_1"}) {
        rig.click(button);
        QCOMPARE(rig.port.written, QStringList{});
        QCOMPARE(rig.errorCode(), QStringLiteral("504"));
    }
    // Stop does not need a register.
    rig.click("cmdProgram_2");
    QCOMPARE(rig.port.written, QStringList{"EDP XY"});
}

void TstHomeProgram::oneAxisUsesXOnly() {
    const auto yFlagsSet = [](MotionRig& rig) {
        rig.model().setHomeRunning(Y, true);
        rig.model().setProgramRunning(Y, true);
        // Y's flags and ticks are set first, to show that a one-axis run clears them rather than
        // using them.
        rig.run().setPrgStarted(Y, true);
        rig.main().chkHome[Y]->setChecked(true);
        rig.main().chkProgram[Y]->setChecked(true);
    };
    MotionRig home("KX4S1A");
    yFlagsSet(home);
    home.click("cmdHome_0");
    QCOMPARE(home.port.written, QStringList{"HOM X"});
    QCOMPARE(runningHomes(home), (AxisFlags{true, false}));
    QCOMPARE(home.main().lblHmStatus[Y]->text(), QString());

    MotionRig program("KX4S1A");
    yFlagsSet(program);
    // The register box was never set here, so the step uses register 00.
    program.click("cmdProgram_1");
    QCOMPARE(program.port.written, QStringList{"PST X00"});
    QCOMPARE(runningPrograms(program), (AxisFlags{true, false}));
    QCOMPARE(program.run().PrgStarted(), (AxisFlags{true, false}));
    QCOMPARE(program.main().lblPrgStatus[Y]->text(), QString());
}

void TstHomeProgram::registerBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("scroll");
    // Typed text is shown as kept at once, out-of-range text being clamped while typing. Leaving
    // the box turns letters or blank into 0. The scroll bar then follows the box.
    QTest::newRow("in range") << "42"
                              << "42"
                              << ""
                              << "42" << 42;
    QTest::newRow("too high") << "70"
                              << "63"
                              << "504"
                              << "63" << 63;
    QTest::newRow("negative") << "-3"
                              << "0"
                              << "504"
                              << "0" << 0;
    QTest::newRow("letters") << "q"
                             << "q"
                             << "504"
                             << "0" << 0;
    // A blank box raises no error while typing and becomes 0 on leaving.
    QTest::newRow("blank") << ""
                           << ""
                           << ""
                           << "0" << 0;
}

void TstHomeProgram::registerBox() {
    QFETCH(QString, typed);
    MotionRig rig;
    // Focus changes, and so the check made on leaving the box, need the window to be active.
    QApplication::setActiveWindow(&rig.main());
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    // The scroll bar starts at 9, so each row's expected value shows that leaving the box really
    // moved it.
    rig.main().VScroll1->setValue(9);
    rig.main().txtReg->setFocus();
    rig.main().txtReg->setText(typed);
    QTEST(rig.main().txtReg->text(), "shown");
    QTEST(rig.errorCode(), "code");
    rig.main().cmdReset->setFocus();  // leave the box
    QTEST(rig.main().txtReg->text(), "left");
    QTEST(rig.main().VScroll1->value(), "scroll");
    // The link runs both ways: moving the scroll bar writes its value into the box.
    rig.main().VScroll1->setValue(17);
    QCOMPARE(rig.main().txtReg->text(), QStringLiteral("17"));
}

void TstHomeProgram::linkDown() {
    MotionRig rig;
    // With the link closed, no button writes a line or changes a status label.
    rig.app.host.link.CloseLink();
    for (const QString button :
         {"cmdHome_0", "cmdHome_1", "cmdProgram_0", "cmdProgram_1", "cmdProgram_2"})
        rig.click(button);
    QCOMPARE(rig.port.written, QStringList{});
    QCOMPARE(labels(rig), (QStringList{"", ""}));
}

// The controller starts its own program on X at power-on; the status decoding
// sets AutoStartBusy and signals the run; the panel follows.
void TstHomeProgram::ownProgramAtPowerOn() {
    MotionRig rig;
    FrmMain& m = rig.main();
    RunState& run = rig.app.host.run;
    m.chkProgram[Y]->setChecked(false);
    m.chkHome[X]->setChecked(false);
    rig.model().setProgramStatus(Y, "Step");
    // Beginning the controller's own run unticks and disables all four axis boxes and clears both
    // labels, Y's "Step" included. It also disables the run, home, program-run and position-set
    // buttons.
    run.beginOwnRunDisplay();
    for (QCheckBox* box : {m.chkProgram[X], m.chkProgram[Y], m.chkHome[X], m.chkHome[Y]}) {
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->isChecked());
    }
    QCOMPARE(labels(rig), (QStringList{"", ""}));
    for (QPushButton* b : {m.cmdRun[0], m.cmdHome[0], m.cmdProgram[0], m.cmdPosSet})
        QVERIFY(!b->isEnabled());

    // The signal ticks the program box of X, shows "Run" there and enables Run and Stop but not
    // Step. It also sets RunLock and X's started flag.
    emit run.controllerProgramRunning(X);
    QVERIFY(m.chkProgram[X]->isChecked());
    QCOMPARE(labels(rig), (QStringList{"Run", ""}));
    QVERIFY(m.cmdProgram[0]->isEnabled());
    QVERIFY(!m.cmdProgram[1]->isEnabled());
    QVERIFY(m.cmdProgram[2]->isEnabled());
    QCOMPARE(rig.app.host.run.RunLock(), true);
    QCOMPARE(rig.app.host.run.PrgStarted()[X], true);

    // The operator pauses it from the panel: the ticked axis is X.
    rig.click("cmdProgram_2");
    // Stop acts on the axis the signal ticked, so it pauses X only.
    QCOMPARE(rig.port.written, QStringList{"PSP X"});

    // The end of the run clears AutoStartBusy and both labels, and restores each box to the tick
    // it had before the run began. All boxes and buttons are enabled again.
    emit run.controllerProgramEnded(X);
    QCOMPARE(rig.app.host.run.AutoStartBusy(), false);
    QCOMPARE(labels(rig), (QStringList{"", ""}));
    QVERIFY(m.chkProgram[X]->isChecked());
    QVERIFY(!m.chkProgram[Y]->isChecked());
    QVERIFY(!m.chkHome[X]->isChecked());
    QVERIFY(m.chkHome[Y]->isChecked());
    for (QCheckBox* box : {m.chkProgram[X], m.chkProgram[Y], m.chkHome[X], m.chkHome[Y]})
        QVERIFY(box->isEnabled());
    for (QPushButton* b :
         {m.cmdRun[0], m.cmdHome[0], m.cmdProgram[0], m.cmdProgram[1], m.cmdPosSet})
        QVERIFY(b->isEnabled());
}

void TstHomeProgram::ownHomeAndProgramTogether() {
    MotionRig rig;
    FrmMain& m = rig.main();
    RunState& run = rig.app.host.run;
    run.beginOwnRunDisplay();
    // A home search and a program run own the panel together, and both sets of buttons start out
    // enabled.
    emit run.controllerHomeRunning(Y);
    emit run.controllerProgramRunning(X);
    QCOMPARE(m.lblHmStatus[Y]->text(), QStringLiteral("Run"));
    QVERIFY(m.cmdHome[0]->isEnabled() && m.cmdHome[1]->isEnabled());
    // The home search ends first: its buttons go, the program's stay.
    emit run.controllerHomeEnded(Y);
    QCOMPARE(m.lblHmStatus[Y]->text(), QString());
    QVERIFY(!m.cmdHome[0]->isEnabled() && !m.cmdHome[1]->isEnabled());
    QVERIFY(m.cmdProgram[0]->isEnabled());
    // The controller's run stays busy while its program runs. Only the program's end clears it,
    // re-enables the home buttons and restores every box to its default tick.
    QCOMPARE(rig.app.host.run.AutoStartBusy(), true);
    emit run.controllerProgramEnded(X);
    QCOMPARE(rig.app.host.run.AutoStartBusy(), false);
    QVERIFY(m.cmdHome[0]->isEnabled());
    for (QCheckBox* box : {m.chkProgram[X], m.chkProgram[Y], m.chkHome[X], m.chkHome[Y]})
        QVERIFY(box->isChecked());
}

// Unlike the other tests, this one needs a full QApplication, because it shows windows and moves
// the focus.
QTEST_MAIN(TstHomeProgram)
#include "tst_home_program.moc"

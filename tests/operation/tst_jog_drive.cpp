/*
 * Checks the jog and drive controls of the main window through MotionRig, which builds the
 * application on a fake port for a model. The rig exposes controls by name, clicks, presses,
 * releases and the lines written to the port. Each test picks a jog mode and a speed by radio
 * button name, then works the cmdRun buttons: index 0 and 2 move X minus and plus, 1 and 3 move Y
 * minus and plus. It checks the written lines, the error code and the drive model's flags.
 * Responders set on the port react to each written line, and zero or short timers land releases,
 * clicks and status answers while a start sequence is still waiting.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MotionRig.h"
#include "TestEnv.h"
#include "widgets/UpDown.h"

using namespace kx4;

// Jog and drive from the main window: the lines of each mode on both models,
// the Scan handshake, the platform's key repeat and lost releases, speed
// changes on the fly and unusable typed values.
class TstJogDrive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void pressSendsLines_data();
    void pressSendsLines();
    void releaseOnlyStopsScan_data();
    void releaseOnlyStopsScan();
    void stopButtons();
    void scanReleaseInsideStart_data();
    void scanReleaseInsideStart();
    void scanHeldKeyIgnoresRepeat();
    void scanBusyAxis();
    void failedScanForgetsItsRelease();
    void scanPressDuringStartIgnored();
    void secondPressDuringStartIgnored_data();
    void secondPressDuringStartIgnored();
    void scanLostRelease_data();
    void scanLostRelease();
    void unusableValueSendsNothing_data();
    void unusableValueSendsNothing();
    void speedSelectWhileMoving_data();
    void speedSelectWhileMoving();
    void speed5WhileMoving_data();
    void speed5WhileMoving();
    void linkDownSendsNothing();
    void linkLostDuringThePauseStartsNothing_data();
    void linkLostDuringThePauseStartsNothing();
};

// In 1-axis lines there is no comma, while 2-axis lines put X before the comma and Y after it.
// optSpeed_k selects Drive Speed k+1, so with the values set in the test "2-axis preset Y minus"
// sends "SPD ,2003" (2000 + 3). optSpeed_4 is speed 5, and here it sends 100 rather than a
// parameter. The preset "1,000" goes out as 1000, and the minus buttons negate it. A scan row ends
// with STO because a click also releases the button.
void TstJogDrive::pressSendsLines_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("mode");    // optJog button
    QTest::addColumn<QString>("speed");   // optSpeed button
    QTest::addColumn<QString>("button");  // cmdRun button
    QTest::addColumn<QString>("preset");  // txtPulse of the button's axis
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("1-axis preset plus") << "KX4S1A"
                                        << "optJog_2"
                                        << "optSpeed_4"
                                        << "cmdRun_2"
                                        << "1,000" << QStringList{"SPD 100", "PIC 1000"};
    QTest::newRow("1-axis preset minus") << "KX4S1AU"
                                         << "optJog_2"
                                         << "optSpeed_4"
                                         << "cmdRun_0"
                                         << "1,000" << QStringList{"SPD 100", "PIC -1000"};
    QTest::newRow("1-axis continuous") << "KX4S1A"
                                       << "optJog_1"
                                       << "optSpeed_0"
                                       << "cmdRun_0"
                                       << "1,000" << QStringList{"SPD 1001", "JOG -X"};
    QTest::newRow("1-axis scan") << "KX4S1A"
                                 << "optJog_0"
                                 << "optSpeed_3"
                                 << "cmdRun_2"
                                 << "1,000" << QStringList{"SPD 1004", "JOG X", "STO X"};
    QTest::newRow("2-axis preset X plus") << "KX4S2AU"
                                          << "optJog_2"
                                          << "optSpeed_4"
                                          << "cmdRun_2"
                                          << "1,000" << QStringList{"SPD 100,", "PIC 1000,0"};
    QTest::newRow("2-axis preset X minus") << "KX4S2AU"
                                           << "optJog_2"
                                           << "optSpeed_1"
                                           << "cmdRun_0"
                                           << "7" << QStringList{"SPD 1002,", "PIC -7,0"};
    QTest::newRow("2-axis preset Y plus") << "KX4S2AU"
                                          << "optJog_2"
                                          << "optSpeed_4"
                                          << "cmdRun_3"
                                          << "1,000" << QStringList{"SPD ,100", "PIC ,1000"};
    QTest::newRow("2-axis preset Y minus") << "KX4S2AU"
                                           << "optJog_2"
                                           << "optSpeed_2"
                                           << "cmdRun_1"
                                           << "250" << QStringList{"SPD ,2003", "PIC ,-250"};
    QTest::newRow("2-axis continuous Y minus") << "KX4S2AU"
                                               << "optJog_1"
                                               << "optSpeed_4"
                                               << "cmdRun_1"
                                               << "1,000" << QStringList{"SPD ,100", "JOG -Y"};
    QTest::newRow("2-axis continuous X plus") << "KX4S2AU"
                                              << "optJog_1"
                                              << "optSpeed_3"
                                              << "cmdRun_2"
                                              << "1,000" << QStringList{"SPD 1004,", "JOG X"};
    QTest::newRow("2-axis scan Y plus") << "KX4S2AU"
                                        << "optJog_0"
                                        << "optSpeed_4"
                                        << "cmdRun_3"
                                        << "1,000" << QStringList{"SPD ,100", "JOG Y", "STO Y"};
}

void TstJogDrive::pressSendsLines() {
    QFETCH(QString, model);
    QFETCH(QString, button);
    QFETCH(QString, preset);
    MotionRig rig(model);
    // Drive Speed s of axis a (parameter 4 + s) is 1000 * (a + 1) + s.
    for (int a : {X, Y})
        for (int s = 1; s <= 4; ++s) rig.params().setParamValue(a, 4 + s, 1000 * (a + 1) + s);
    QFETCH(QString, mode);
    QFETCH(QString, speed);
    rig.select(mode);
    rig.select(speed);
    // Buttons ending in 1 or 3 belong to Y, and those ending in 0 or 2 belong to X, so the preset
    // goes into that axis's pulse box.
    const int axis = button.endsWith('1') || button.endsWith('3') ? Y : X;
    rig.main().txtPulse[axis]->setText(preset);
    rig.port.written.clear();
    rig.click(button);
    QTEST(rig.port.written, "lines");
    // After the click, both the drive model and the controller state must count the axis as
    // moving, scan rows included.
    QCOMPARE(rig.model().driveRunning(axis), true);
    QCOMPARE(rig.state().AxisBusy()[axis], true);
}

void TstJogDrive::releaseOnlyStopsScan_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("stops");
    QTest::newRow("scan") << "optJog_0" << true;
    QTest::newRow("continuous") << "optJog_1" << false;
    QTest::newRow("preset") << "optJog_2" << false;
}

// The button is pressed first and the lines it wrote are cleared, so only what the release sends
// is compared. Only in Scan mode does letting go write "STO X".
void TstJogDrive::releaseOnlyStopsScan() {
    QFETCH(QString, mode);
    MotionRig rig;
    rig.select(mode);
    QPushButton* run = rig.control("cmdRun_2");
    rig.press(run);
    rig.port.written.clear();
    rig.release(run);
    QTEST(rig.port.written.contains("STO X"), "stops");
}

// The stop buttons answer both a mouse click and the Return key. Each stops only its own axis,
// even though no move was started.
void TstJogDrive::stopButtons() {
    MotionRig rig;
    rig.select("optJog_1");
    rig.click("cmdStop_0");
    sendKey(rig.control("cmdStop_1"), QEvent::KeyPress, Qt::Key_Return);
    sendKey(rig.control("cmdStop_1"), QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(rig.port.written, (QStringList{"STO X", "STO Y"}));
}

// The Scan start sequence waits for the outstanding poll, the busy check, and
// after each of its two lines. A release inside any of them must still stop
// the axis right after the sequence; a release after it stops at once.
void TstJogDrive::scanReleaseInsideStart_data() {
    // "during" names the line, or the poll, after which the release is scheduled, and it is empty
    // for a release after press returns. The busy-check row adds INR X because X is reported busy
    // before the press, so the start asks the controller.
    QTest::addColumn<QString>("during");
    QTest::addColumn<QStringList>("lines");
    const QStringList plain{"SPD 100,", "JOG X", "STO X"};
    QTest::newRow("after the sequence") << "" << plain;
    QTest::newRow("poll reply wait") << "poll" << plain;
    QTest::newRow("busy check wait") << "INR X" << (QStringList{"INR X"} + plain);
    QTest::newRow("speed line wait") << "SPD 100," << plain;
    QTest::newRow("jog line wait") << "JOG X" << plain;
}

void TstJogDrive::scanReleaseInsideStart() {
    QFETCH(QString, during);
    MotionRig rig(QStringLiteral("KX4S2AU"), 20);
    Poller& poller = rig.app.host.poller;
    rig.select("optJog_0");
    QPushButton* run = rig.control("cmdRun_2");
    bool releasedInsideStart = false;
    // The release is queued for the next turn of the event loop, so it runs inside whatever wait
    // the start is in. It records whether the start was still unfinished, answers the outstanding
    // poll so the start can go on, and then releases.
    const auto releaseSoon = [&] {
        QTimer::singleShot(0, run, [&] {
            releasedInsideStart = !rig.model().scanStartDone();
            poller.markReplied(rig.state().PollSlot());  // the outstanding poll has its answer
            rig.release(run);
        });
    };
    // For the poll row the tick sends a poll before the press, and the release is queued at once
    // so it comes during the wait for that poll's answer.
    if (during == "poll") {
        poller.Timer1Tick();  // a poll goes out and waits for its answer
        rig.port.written.clear();
        releaseSoon();
    } else if (during == "INR X") {
        poller.statusHeard(X, true);
    }
    // Every INR X is answered idle and its status wait ended, so the busy check lets the start go
    // on. A line matching the row's "during" queues the release.
    rig.port.setResponder([&](const QString& line) {
        if (line == "INR X") {
            // The status reply says idle.
            poller.statusHeard(X, false);
            poller.statusWaitEnded(X);
        }
        if (!during.isEmpty() && line == during) releaseSoon();
        return QStringList{};
    });
    rig.press(run);
    if (during.isEmpty()) rig.release(run);
    QTEST(rig.port.written, "lines");
    // A release inside the start must be remembered and turned into STO X after the last start
    // line, and afterwards no press or pending release may be left over.
    QCOMPARE(releasedInsideStart, !during.isEmpty());
    QCOMPARE(rig.model().scanPressed(), false);
    QCOMPARE(rig.model().scanReleasePending(), false);
    QCOMPARE(rig.model().scanStartDone(), true);
}

// The fourth sendKey argument marks the events as auto-repeat. The five repeated release/press
// pairs of a held key must neither stop nor restart the move, and a final real release stops the
// axis even with Key_Enter instead of Return.
void TstJogDrive::scanHeldKeyIgnoresRepeat() {
    MotionRig rig;
    rig.select("optJog_0");
    QPushButton* run = rig.control("cmdRun_0");
    sendKey(run, QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG -X"}));
    for (int i = 0; i < 5; ++i) {
        sendKey(run, QEvent::KeyRelease, Qt::Key_Return, true);
        sendKey(run, QEvent::KeyPress, Qt::Key_Return, true);
    }
    QCOMPARE(rig.port.written.size(), 2);
    sendKey(run, QEvent::KeyRelease, Qt::Key_Enter);
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG -X", "STO X"}));
}

// Y keeps reporting busy, so the start sends only "INR Y" and fails with 502, leaving no drive
// running and the scan press cleared. Because the start is marked done, the later release is still
// handled and stops Y.
void TstJogDrive::scanBusyAxis() {
    MotionRig rig;
    rig.select("optJog_0");
    rig.app.host.poller.statusHeard(Y, true);  // the status reply keeps saying busy
    QPushButton* run = rig.control("cmdRun_3");
    rig.press(run);
    QCOMPARE(rig.port.written, QStringList{"INR Y"});
    QCOMPARE(rig.errorCode(), QStringLiteral("502"));
    QCOMPARE(rig.model().driveRunning(Y), false);
    QCOMPARE(rig.model().scanPressed(), false);
    QCOMPARE(rig.model().scanStartDone(), true);
    // Ready again: the release stops the axis that is still moving.
    rig.release(run);
    QCOMPARE(rig.port.written, (QStringList{"INR Y", "STO Y"}));
}

// A Scan press on a busy axis whose release came during the busy check has
// ended; a later Continuous jog of the same button keeps moving when let go.
void TstJogDrive::failedScanForgetsItsRelease() {
    // This time the release comes during the busy check and the reply is still busy, so the
    // failure is 501 instead of 502. Once X is idle, a Continuous click writes no STO X, which
    // shows the Scan release was not kept pending.
    MotionRig rig;
    Poller& poller = rig.app.host.poller;
    rig.select("optJog_0");
    poller.statusHeard(X, true);
    QPushButton* run = rig.control("cmdRun_2");
    rig.port.setResponder([&](const QString& line) {
        if (line == "INR X")
            QTimer::singleShot(0, run, [&] {
                rig.release(run);
                poller.statusWaitEnded(X);  // the reply: still busy
            });
        return QStringList{};
    });
    rig.press(run);
    QCOMPARE(rig.port.written, QStringList{"INR X"});
    QCOMPARE(rig.errorCode(), QStringLiteral("501"));

    poller.statusHeard(X, false);
    rig.select("optJog_1");
    rig.click("cmdRun_2");
    QCOMPARE(rig.port.written, (QStringList{"INR X", "SPD 100,", "JOG X"}));
}

// The Y press is queued after X's speed line goes out, so it comes while X's start is running.
// Only X's lines appear, and X still stops on its own release.
void TstJogDrive::scanPressDuringStartIgnored() {
    MotionRig rig(QStringLiteral("KX4S2AU"), 20);
    rig.select("optJog_0");
    QPushButton* x = rig.control("cmdRun_2");
    QPushButton* y = rig.control("cmdRun_3");
    // Another Scan button pressed (and let go) while X's sequence runs.
    rig.port.setResponder([&](const QString& line) {
        if (line == "SPD 100,")
            QTimer::singleShot(0, y, [&] { sendKey(y, QEvent::KeyPress, Qt::Key_Return); });
        return QStringList{};
    });
    rig.press(x);
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG X"}));
    rig.release(x);
    QCOMPARE(rig.port.written.last(), QStringLiteral("STO X"));
}

// A double click: the first release and the second press come while the
// first press's speed line waits. The second press's busy check would ask
// the controller, which has not begun the move and says idle, and the move
// would go out twice.
void TstJogDrive::secondPressDuringStartIgnored_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("lines");
    const QStringList preset{"SPD 100,", "PIC 1000,0"};
    QTest::newRow("preset, same button") << "optJog_2"
                                         << "cmdRun_2" << preset;
    QTest::newRow("preset, other direction") << "optJog_2"
                                             << "cmdRun_0" << preset;
    QTest::newRow("continuous") << "optJog_1"
                                << "cmdRun_2" << QStringList{"SPD 100,", "JOG X"};
}

void TstJogDrive::secondPressDuringStartIgnored() {
    QFETCH(QString, mode);
    QFETCH(QString, second);
    // Only the first SPD line schedules the release of the first button and the click of the
    // second, 5 ms later. INR X is answered with a status the controller gives while idle, so only
    // the ignored second press keeps the move from going out twice.
    MotionRig rig(QStringLiteral("KX4S2AU"), 30);
    rig.select(mode);
    rig.control<QLineEdit>("txtPulse_0")->setText("1,000");
    QPushButton* first = rig.control("cmdRun_2");
    bool pressedAgain = false;
    rig.port.setResponder([&](const QString& line) -> QStringList {
        if (line.startsWith("SPD") && !pressedAgain) {
            pressedAgain = true;
            QTimer::singleShot(5, &rig.port, [&] {
                rig.release(first);
                rig.click(second);
            });
        }
        if (line == "INR X") return {"INR X00FF, 3F3F"};  // idle: the move has not begun
        return {};
    });
    rig.press(first);
    QVERIFY(pressedAgain);
    QTEST(rig.port.written, "lines");
    // While the drive runs, the home and program buttons must be disabled.
    QCOMPARE(rig.model().driveRunning(X), true);
    QVERIFY(!rig.control("cmdHome_0")->isEnabled());
    QVERIFY(!rig.control("cmdProgram_0")->isEnabled());
}

void TstJogDrive::scanLostRelease_data() {
    QTest::addColumn<QString>("loss");
    QTest::newRow("button disabled") << "disabled";
    QTest::newRow("window hidden") << "hidden";
    QTest::newRow("focus lost") << "focus";
}

// The release can be lost in three ways: the button is disabled, the window is hidden, or focus
// leaves the button. Each loss must stop the axis at once with STO X, and a real release that
// still comes later adds nothing. In the focus row, the window is made active and the button
// focused so that the Return press and the focus change act on it.
void TstJogDrive::scanLostRelease() {
    QFETCH(QString, loss);
    MotionRig rig;
    rig.select("optJog_0");
    QPushButton* run = rig.control("cmdRun_2");
    if (loss == "focus") {
        QApplication::setActiveWindow(&rig.main());
        QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
        run->setFocus();
        sendKey(run, QEvent::KeyPress, Qt::Key_Return);
    } else {
        rig.press(run);
    }
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG X"}));
    if (loss == "disabled") run->setEnabled(false);
    if (loss == "hidden") rig.main().hide();
    if (loss == "focus") rig.main().txtReg->setFocus();
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,", "JOG X", "STO X"}));
    // The real release, if it still comes, sends nothing more.
    if (loss == "focus")
        sendKey(run, QEvent::KeyRelease, Qt::Key_Return);
    else
        rig.release(run);
    QCOMPARE(rig.port.written.size(), 3);
}

// Letters give 505 and values out of range give 506, for example 9000 in speed 5 or a negative
// preset, in whichever mode the box is used.
void TstJogDrive::unusableValueSendsNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("preset letters") << "optJog_2"
                                    << "txtPulse_0"
                                    << "1x"
                                    << "505";
    QTest::newRow("speed5 letters") << "optJog_1"
                                    << "txtSpeed5_0"
                                    << "fast"
                                    << "505";
    QTest::newRow("speed5 too high") << "optJog_1"
                                     << "txtSpeed5_0"
                                     << "9000"
                                     << "506";
    QTest::newRow("preset negative") << "optJog_2"
                                     << "txtPulse_0"
                                     << "-5"
                                     << "506";
    QTest::newRow("scan speed5 letters") << "optJog_0"
                                         << "txtSpeed5_0"
                                         << "?"
                                         << "505";
}

void TstJogDrive::unusableValueSendsNothing() {
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(QString, text);
    MotionRig rig;
    rig.select(mode);
    rig.control<QLineEdit>(box)->setText(text);
    // Enter on the button: a mouse click would first leave the box, which corrects it.
    QPushButton* run = rig.control("cmdRun_2");
    sendKey(run, QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(rig.port.written, QStringList{});
    QTEST(rig.errorCode(), "code");
    // A refused value must leave no move, no busy axis and no held Scan press. The start must
    // still be marked done, so the next press is not ignored.
    QCOMPARE(rig.model().driveRunning(X), false);
    QCOMPARE(rig.state().AxisBusy()[X], false);
    QCOMPARE(rig.model().scanPressed(), false);
    QCOMPARE(rig.model().scanStartDone(), true);
}

void TstJogDrive::speedSelectWhileMoving_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("busyX");
    QTest::addColumn<bool>("busyY");
    QTest::addColumn<bool>("runLock");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("only Y moves") << "KX4S2AU" << false << true << false << "optSpeed_1"
                                  << QStringList{"SPD ,2002"};
    QTest::newRow("only X moves") << "KX4S2AU" << true << false << false << "optSpeed_0"
                                  << QStringList{"SPD 1001,"};
    QTest::newRow("both move") << "KX4S2AU" << true << true << false << "optSpeed_3"
                               << QStringList{"SPD 1004,2004"};
    QTest::newRow("both move speed 5")
        << "KX4S2AU" << true << true << false << "optSpeed_4" << QStringList{"SPD 150,250"};
    QTest::newRow("nothing moves")
        << "KX4S2AU" << false << false << false << "optSpeed_1" << QStringList{};
    QTest::newRow("program runs") << "KX4S2AU" << true << true << true << "optSpeed_1"
                                  << QStringList{};
    QTest::newRow("1-axis") << "KX4S1A" << true << false << false << "optSpeed_2"
                            << QStringList{"SPD 1003"};
}

// A new speed during a move sends SPD with only the moving axes filled in, so "only Y moves" with
// optSpeed_1 gives ",2002". Nothing is sent when no axis moves or when the run lock is set.
void TstJogDrive::speedSelectWhileMoving() {
    QFETCH(QString, model);
    QFETCH(bool, busyX);
    QFETCH(bool, busyY);
    QFETCH(bool, runLock);
    QFETCH(QString, speed);
    MotionRig rig(model);
    for (int a : {X, Y})
        for (int s = 1; s <= 4; ++s) rig.params().setParamValue(a, 4 + s, 1000 * (a + 1) + s);
    rig.main().txtSpeed5[X]->setText("150");
    rig.main().txtSpeed5[Y]->setText("250");
    // The other speed is selected first, so the row's selection is a real change, and with nothing
    // busy yet it writes nothing that counts.
    rig.select(speed == "optSpeed_4" ? "optSpeed_0" : "optSpeed_4");
    rig.app.host.poller.statusHeard(X, busyX);
    rig.app.host.poller.statusHeard(Y, busyY);
    rig.run().setRunLock(runLock);
    rig.port.written.clear();
    rig.select(speed);
    QTEST(rig.port.written, "lines");
    QVERIFY(rig.control<QRadioButton>(speed)->isChecked());
}

void TstJogDrive::speed5WhileMoving_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("runLock");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("enter while moving")
        << "enter" << true << false << "1,500" << QStringList{"SPD ,1500"};
    QTest::newRow("tab while moving") << "tab" << true << false << "700" << QStringList{"SPD ,700"};
    QTest::newRow("up-down step of 100")
        << "up" << true << false << "100" << QStringList{"SPD ,200"};
    QTest::newRow("enter while idle") << "enter" << false << false << "1,500" << QStringList{};
    QTest::newRow("enter while a program runs")
        << "enter" << true << true << "1,500" << QStringList{};
    QTest::newRow("enter with letters") << "enter" << true << false << "abc" << QStringList{};
}

// Enter or Tab in Y's speed 5 box sends its value during a move, so "1,500" becomes "SPD ,1500".
// Nothing is sent when Y is idle, when the run lock is set or when the text has letters.
void TstJogDrive::speed5WhileMoving() {
    QFETCH(QString, how);
    QFETCH(bool, busy);
    QFETCH(bool, runLock);
    QFETCH(QString, text);
    MotionRig rig;
    QLineEdit* box = rig.main().txtSpeed5[Y];
    box->setText(text);
    rig.app.host.poller.statusHeard(Y, busy);
    rig.run().setRunLock(runLock);
    rig.port.written.clear();
    if (how == "enter") QTest::keyClick(box, Qt::Key_Return);
    if (how == "tab") sendKey(box, QEvent::KeyPress, Qt::Key_Tab);
    if (how == "up") {
        QComboBox* rate = rig.main().cmbSpeedR[Y];
        rate->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the signal is sent by hand for the form to
        // take up the step of 100 that index 2 gives, as the row name says. One up-button step
        // then turns 100 into 200, and 200 is what gets sent.
        emit rate->activated(2);
        QTest::mouseClick(rig.main().upSpeed5[Y]->upButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("200"));
    }
    QTEST(rig.port.written, "lines");
}

// With the link closed, a Scan click, a stop, a busy status and a speed change all write nothing,
// and no drive is counted as running.
void TstJogDrive::linkDownSendsNothing() {
    MotionRig rig;
    rig.app.host.link.CloseLink();
    rig.port.written.clear();
    rig.select("optJog_0");
    rig.click("cmdRun_2");
    rig.click("cmdStop_0");
    rig.app.host.poller.statusHeard(X, true);
    rig.select("optSpeed_0");
    QCOMPARE(rig.port.written, QStringList{});
    QCOMPARE(rig.model().driveRunning(X), false);
}

void TstJogDrive::linkLostDuringThePauseStartsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("preset jog") << "cmdRun_2";
    QTest::newRow("home search") << "cmdHome_0";
}

// A poll is outstanding when the start is pressed, and a break arrives instead
// of its reply: the link closes while the start waits for it. Nothing may then
// count as started.
void TstJogDrive::linkLostDuringThePauseStartsNothing() {
    QFETCH(QString, button);
    MotionRig rig;
    rig.select("optJog_2");
    // chkHome_0 is checked before the home search row clicks cmdHome_0.
    rig.control<QCheckBox>("chkHome_0")->setChecked(true);
    // The enabled state of the whole panel is taken before the click and compared afterwards, so a
    // start that never happened must not leave buttons locked or unlocked.
    const QStringList panel = {"cmdRun_0",     "cmdRun_1",  "cmdRun_2",     "cmdRun_3",
                               "cmdHome_0",    "cmdHome_1", "cmdProgram_0", "cmdProgram_1",
                               "cmdProgram_2", "cmdPosSet", "cmdJOY"};
    const auto enabled = [&] {
        QList<bool> states;
        for (const QString& name : panel) states << rig.control(name)->isEnabled();
        return states;
    };
    const QList<bool> before = enabled();
    const ControllerState& st = rig.state();
    // The poll tick makes the start wait for this poll's answer, and the break 10 ms later closes
    // the link during that wait.
    rig.app.host.poller.Timer1Tick();  // a poll goes out and waits for its answer
    rig.port.written.clear();
    QTimer::singleShot(10, &rig.port, [&] { rig.port.receiveBreak(); });

    rig.click(button);

    QVERIFY(!st.Connected());
    QCOMPARE(rig.port.written, QStringList{});
    QCOMPARE(rig.model().driveRunning(X), false);
    QCOMPARE(rig.model().homeRunning(X), false);
    QCOMPARE(st.AxisBusy()[X], false);
    // The home status label must stay empty, because no home search began.
    QCOMPARE(rig.control<QLabel>("lblHmStatus_0")->text(), QString());
    QCOMPARE(enabled(), before);
}

QTEST_MAIN(TstJogDrive)
#include "tst_jog_drive.moc"

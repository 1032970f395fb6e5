/*
 * Drives the main window's Reset, Clear, exit and joystick buttons through a MotionRig. It checks
 * the lines written to the fake port, the status and position labels, the prompts shown and where
 * windows end up. Reset is driven by press and release; the others by click.
 */
#include <QTest>

#include "MotionRig.h"
#include "TestEnv.h"
#include "program/ProgramStore.h"

using namespace kx4;

// Reset, Clear, and the window buttons that show the joystick and end the program.
class TstResetClearWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void resetWhileProgramRuns_data();
    void resetWhileProgramRuns();
    void clearAxis();
    void exitAsksFinish_data();
    void exitAsksFinish();
    void joystickPlacedBesideButton();
};

void TstResetClearWindows::resetWhileProgramRuns_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("on line") << true << QStringList{"RST"};
    QTest::newRow("link down") << false << QStringList{};
}

// A program is started on X so the status reads "Run" first. The press must send RST only while
// the link is up, but the status labels clear and the program buttons are enabled again either
// way.
void TstResetClearWindows::resetWhileProgramRuns() {
    QFETCH(bool, connected);
    MotionRig rig;
    rig.click("cmdProgram_0");
    QCOMPARE(rig.main().lblPrgStatus[X]->text(), QStringLiteral("Run"));
    if (!connected) rig.app.host.link.CloseLink();
    rig.port.written.clear();
    // Reset acts on the press.
    rig.press(rig.main().cmdReset);
    QTEST(rig.port.written, "lines");
    QCOMPARE(rig.main().lblPrgStatus[X]->text(), QString());
    QCOMPARE(rig.main().lblPrgStatus[Y]->text(), QString());
    QVERIFY(rig.main().cmdProgram[1]->isEnabled());
    rig.release(rig.main().cmdReset);
}

// A POS reply puts its second field on Y as "1,234" and its first on X as "5". Clear on line sends
// one CLL line and zeroes the label. Because the label follows replies, the next reply shows the
// count again. With the link closed, Clear on X writes nothing (the count stays 1) and the label
// keeps "5".
void TstResetClearWindows::clearAxis() {
    MotionRig rig;
    rig.app.host.dispatcher.ParseReply("POS 00000005,000004D2");
    QCOMPARE(rig.main().lblPosition[Y]->text(), QStringLiteral("1,234"));
    rig.click("cmdClear_1");
    QCOMPARE(rig.port.written, QStringList{"CLL Y"});
    QCOMPARE(rig.main().lblPosition[Y]->text(), QStringLiteral("0"));
    // A controller that kept its count: the next reply shows it again.
    rig.app.host.dispatcher.ParseReply("POS 00000005,000004D2");
    QCOMPARE(rig.main().lblPosition[Y]->text(), QStringLiteral("1,234"));
    rig.app.host.link.CloseLink();
    rig.click("cmdClear_0");
    QCOMPARE(rig.port.written.size(), 1);
    QCOMPARE(rig.main().lblPosition[X]->text(), QStringLiteral("5"));
}

void TstResetClearWindows::exitAsksFinish_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<kx4::Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("ok closes") << false << Answer::Ok << true << true;
    QTest::newRow("cancel stays") << false << Answer::Cancel << true << false;
    // The exit prompt asks about the unsaved data instead; Cancel keeps the program open.
    QTest::newRow("unsaved data: not asked") << true << Answer::Cancel << false << false;
}

// When Y is marked as unsaved, the "Finish?" prompt is not shown, and the queued Cancel keeps the
// window open. Otherwise "Finish?" uses OK/Cancel with a question icon and Cancel as the default,
// and only OK closes the window.
void TstResetClearWindows::exitAsksFinish() {
    QFETCH(bool, dirty);
    QFETCH(kx4::Answer, answer);
    MotionRig rig;
    rig.app.programs().marks.setDirty(Y, dirty);
    rig.prompter.answers << answer;
    rig.click("cmdDsp_3");
    QTEST(rig.prompter.shown.contains("Finish?"), "asked");
    if (rig.prompter.shown.contains("Finish?")) {
        const Prompt& p = rig.prompter.prompts.first();
        QCOMPARE(p.buttons, PromptButtons::OkCancel);
        QCOMPARE(p.icon, PromptIcon::Question);
        QCOMPARE(p.defaultAnswer, Answer::Cancel);
    }
    QTEST(!rig.main().isVisible(), "closed");
}

// The main window is moved to a known place. The joystick window's left edge must match the
// button's left edge in frame coordinates, and its top must be below the button's top.
void TstResetClearWindows::joystickPlacedBesideButton() {
    MotionRig rig;
    rig.main().move(100, 80);
    rig.click("cmdJOY");
    FrmJOY& joy = rig.joystick();
    QVERIFY(joy.isVisible());
    const QPoint button = rig.main().cmdJOY->mapTo(&rig.main(), QPoint(0, 0));
    QCOMPARE(joy.pos().x(), rig.main().frameGeometry().x() + button.x());
    QVERIFY(joy.pos().y() > rig.main().frameGeometry().y() + button.y());
}

QTEST_MAIN(TstResetClearWindows)
#include "tst_reset_clear_windows.moc"

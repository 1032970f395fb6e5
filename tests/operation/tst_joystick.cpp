/*
 * Checks the joystick window through a MotionRig, which supplies the application, a fake port
 * whose `written` list records every line sent, the panel model and the joystick form. Each test
 * builds a fresh rig and drives the form's buttons and combo boxes the way a user would. The
 * layout tests compare button captions and the stored "JOYStick" value. The drive tests compare
 * the exact command lines written. The Scan test uses the port's responder to release a button
 * while the start sequence is still running.
 */
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "MotionRig.h"
#include "TestEnv.h"
#include "base/AppSettings.h"
#include "operation/ui/OperationPanel.h"

using namespace kx4;

// The joystick window: captions from the stored layout, diagonal drives of
// both axes, its stop buttons and the Scan handshake shared with the panel.
class TstJoystick : public QObject {
    Q_OBJECT
private slots:
    // init is QtTest's per-test hook, so settings are isolated again before every test function.
    // The layout written by one test therefore never reaches the next one's LoadSettings.
    void init() { kx4test::isolateSettings(); }
    void layoutChoices_data();
    void layoutChoices();
    void storedLayoutLoads();
    void diagonalDrive_data();
    void diagonalDrive();
    void scanDiagonalQuickClick();
    void directionFollowsCaption();
    void stopButtons_data();
    void stopButtons();
    void enablingAndClose();
};

namespace {

// Captions come back in cmdRun array order, so the expected lists in the data rows must use that
// same order.
QStringList captions(MotionRig& rig) {
    QStringList out;
    for (QPushButton* b : rig.joystick().cmdRun) out << b->text();
    return out;  // left, right, top, bottom
}

// setCurrentIndex alone does not emit activated, which Qt emits only on user interaction. The
// signal is emitted by hand so that the window's activated handlers run as if the user had picked
// the entry.
void choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

// The stored value is the horizontal axis letter, then the sign of the right button, then the sign
// of the bottom button. For "right minus", xy 0 and right 1 give a right caption of X- and a
// bottom caption of Y-, so the stored value is "X--".
void TstJoystick::layoutChoices_data() {
    QTest::addColumn<int>("xy");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("stored");
    QTest::newRow("design") << 0 << 0 << 1 << QStringList{"X-", "X+", "Y+", "Y-"} << "X+-";
    QTest::newRow("Y horizontal") << 1 << 0 << 1 << QStringList{"Y-", "Y+", "X+", "X-"} << "Y+-";
    QTest::newRow("right minus") << 0 << 1 << 1 << QStringList{"X+", "X-", "Y+", "Y-"} << "X--";
    QTest::newRow("bottom plus") << 0 << 0 << 0 << QStringList{"X-", "X+", "Y-", "Y+"} << "X++";
}

// The three choices are applied in order before checking. Both the captions and the saved setting
// must reflect all three.
void TstJoystick::layoutChoices() {
    QFETCH(int, xy);
    QFETCH(int, right);
    QFETCH(int, bottom);
    MotionRig rig;
    FrmJOY& joy = rig.joystick();
    choose(joy.cmbXY, xy);
    choose(joy.cmbDirection[0], right);
    choose(joy.cmbDirection[1], bottom);
    QTEST(captions(rig), "captions");
    QTEST(AppSettings().value("Section1", "JOYStick"), "stored");
}

// The setting is written before the rig exists, so LoadSettings is what applies it. In "Y-+", the
// right button is Y- (so left is Y+) and the bottom is X+ (so top is X-), giving the expected
// caption list.
void TstJoystick::storedLayoutLoads() {
    AppSettings().setValue("Section1", "JOYStick", "Y-+");
    MotionRig rig;
    rig.app.LoadSettings();
    QCOMPARE(captions(rig), (QStringList{"Y+", "Y-", "X-", "X+"}));
    QCOMPARE(rig.joystick().cmbXY->currentIndex(), 1);
    QCOMPARE(rig.joystick().layout(), QStringLiteral("Y-+"));
}

// From the rows, corner indexes cmdRunXY as 0 top-left, 1 top-right, 2 bottom-right and 3
// bottom-left. X's 100 and ±1000 are not set in the test and come from the rig's starting values.
// Only Y's 300 and 250 are set below.
void TstJoystick::diagonalDrive_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("continuous top-right")
        << "optJog_1" << 1 << QStringList{"SPD 100,300", "JOG XY"};
    QTest::newRow("continuous bottom-left")
        << "optJog_1" << 3 << QStringList{"SPD 100,300", "JOG -X-Y"};
    QTest::newRow("continuous top-left")
        << "optJog_1" << 0 << QStringList{"SPD 100,300", "JOG -XY"};
    QTest::newRow("preset bottom-right")
        << "optJog_2" << 2 << QStringList{"SPD 100,300", "PIC 1000,-250"};
    QTest::newRow("preset top-left")
        << "optJog_2" << 0 << QStringList{"SPD 100,300", "PIC -1000,250"};
}

// written is cleared after the setup so that only the drive's lines are compared. mouseClick sends
// both press and release, so this also checks that the release adds nothing outside Scan mode.
void TstJoystick::diagonalDrive() {
    QFETCH(QString, mode);
    QFETCH(int, corner);
    MotionRig rig;
    rig.select(mode);
    rig.main().txtSpeed5[Y]->setText("300");
    rig.main().txtPulse[Y]->setText("250");
    rig.port.written.clear();
    QPushButton* diagonal = rig.joystick().cmdRunXY[corner];
    QTest::mouseClick(diagonal, Qt::LeftButton);
    QTEST(rig.port.written, "lines");
    QVERIFY(rig.model().driveRunning(X) && rig.model().driveRunning(Y));
    // Outside Scan mode the release does nothing; the centre STOP stops both.
    QTest::mouseClick(rig.joystick().cmdStop[FrmJOY::StopCentre], Qt::LeftButton);
    QCOMPARE(rig.port.written.last(), QStringLiteral("STO XY"));
    // Three lines means the two drive lines plus STO XY; the release from the click wrote nothing.
    QCOMPARE(rig.port.written.size(), 3);
}

// The responder runs while "SPD" is being written. The zero-delay timer fires once the start
// sequence spins the event loop, so the release lands before scanStartDone turns true. The
// diagonal button is the timer's context, so the timer is dropped if the button is destroyed. The
// expected STO XY shows that the pending release is carried out when the start ends.
void TstJoystick::scanDiagonalQuickClick() {
    MotionRig rig(QStringLiteral("KX4S2AU"), 20);
    rig.select("optJog_0");
    QPushButton* diagonal = rig.joystick().cmdRunXY[1];
    bool releasedInsideStart = false;
    rig.port.setResponder([&](const QString& line) {
        if (line.startsWith("SPD"))
            QTimer::singleShot(0, diagonal, [&] {
                releasedInsideStart = !rig.model().scanStartDone();
                rig.release(diagonal);
            });
        return QStringList{};
    });
    rig.press(diagonal);
    QVERIFY(releasedInsideStart);
    QCOMPARE(rig.port.written, (QStringList{"SPD 100,100", "JOG XY", "STO XY"}));
    QCOMPARE(rig.model().scanPressed(), false);
    QCOMPARE(rig.model().scanStartDone(), true);
}

// With Y on the horizontal buttons, the right caption is Y+, so the drive is "JOG Y" rather than
// "JOG -Y". The leading comma in "SPD ,100" leaves X's speed empty. In Scan mode the click's
// release sends "STO Y".
void TstJoystick::directionFollowsCaption() {
    MotionRig rig;
    rig.select("optJog_0");
    choose(rig.joystick().cmbXY, 1);  // Y on the horizontal buttons
    QPushButton* right = rig.joystick().cmdRun[FrmJOY::Right];
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(rig.port.written, (QStringList{"SPD ,100", "JOG Y", "STO Y"}));
}

// Each side STOP stops the axis shown on that side. With X horizontal, left is X and top is Y;
// with Y horizontal, right is Y and bottom is X. The centre STOP stops both axes whatever the
// layout.
void TstJoystick::stopButtons_data() {
    QTest::addColumn<int>("xy");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("line");
    QTest::newRow("left, X horizontal") << 0 << int(FrmJOY::StopLeft) << "STO X";
    QTest::newRow("top, X horizontal") << 0 << int(FrmJOY::StopTop) << "STO Y";
    QTest::newRow("right, Y horizontal") << 1 << int(FrmJOY::StopRight) << "STO Y";
    QTest::newRow("bottom, Y horizontal") << 1 << int(FrmJOY::StopBottom) << "STO X";
    QTest::newRow("centre") << 1 << int(FrmJOY::StopCentre) << "STO XY";
}

// Nothing clears written here, so the single expected line also proves that choosing the layout
// sends nothing. The STOP is triggered by a Return key press, not a click.
void TstJoystick::stopButtons() {
    QFETCH(int, xy);
    QFETCH(int, stop);
    QFETCH(QString, line);
    MotionRig rig;
    choose(rig.joystick().cmbXY, xy);
    sendKey(rig.joystick().cmdStop[stop], QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(rig.port.written, QStringList{line});
}

// JogJoyBtnEnabled(false) must disable the diagonal drives and the layout combo but leave Close
// usable, so the window can still be hidden while jogging is locked.
void TstJoystick::enablingAndClose() {
    MotionRig rig;
    FrmJOY& joy = rig.joystick();
    rig.click("cmdJOY");
    QVERIFY(joy.isVisible());
    rig.app.panel().JogJoyBtnEnabled(false);
    QVERIFY(!joy.cmdRunXY[0]->isEnabled());
    QVERIFY(!joy.cmbXY->isEnabled());
    QVERIFY(joy.cmdClose->isEnabled());
    QTest::mouseClick(joy.cmdClose, Qt::LeftButton);
    QVERIFY(!joy.isVisible());
}

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TstJoystick)
#include "tst_joystick.moc"

// The program editor and the position teach against the simulator, through
// the real serial port: a row entered in the editor arrives in the
// simulator's register, a taught position arrives as an ABS row, and a row
// the simulator never acknowledges leaves its axis marked changed.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "HostOnSim.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "operation/ui/FrmMain.h"
#include "program/ProgramStore.h"
#include "program/ui/FrmPrgEdit.h"

using namespace kx4;
using kx4test::HostOnSim;

class TestE2eProgramEdit : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. The 30 ms keyboard interval keeps the pause in choose() short: 30 +
    // 20 gives 50 ms.
    void init() {
        kx4test::isolateSettings();
        QApplication::setKeyboardInputInterval(30);
    }
    void enteredRowReachesTheRegister();
    void taughtPositionArrivesAsAnAbsRow();
    void unacknowledgedRowMarksTheAxisChanged();

private:
    // Typed on the list after a pause, so that the list starts a new search.
    static void choose(QComboBox* list, const QString& text) {
        // The wait is longer than the keyboard input interval, so the combo box begins a new
        // keyboard search instead of adding these keys to the text typed before.
        QTest::qWait(QApplication::keyboardInputInterval() + 20);
        list->setFocus();
        QTest::keyClicks(list, text);
        QCOMPARE(list->currentText(), text);
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Selecting everything first makes the typed text replace what the box held instead of
        // being added to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The register as the simulator holds it, read back through the host.
    static QString registerValue(HostOnSim& rig, const QString& axis, int reg) {
        QString data;
        // Polling is paused so that no poll command mixes with this register exchange. A read that
        // is not answered gives an empty string, which then fails the caller's comparison.
        rig.app->host.poller.PausePolling();
        const auto outcome = rig.app->host.registers.ReadRegister32(axis, reg, &data, nullptr);
        rig.app->host.poller.ResumePolling();
        return outcome == RegisterTransactions::Outcome::Answered ? data : QString();
    }
    static FrmPrgEdit& openEditor(HostOnSim& rig) {
        // The button at index 1 is expected to open the program editor, and callers check that it
        // is visible.
        QTest::mouseClick(rig.app->frmMain().cmdDsp[1], Qt::LeftButton);
        return rig.app->frmPrgEdit();
    }
};

void TestE2eProgramEdit::enteredRowReachesTheRegister() {
    HostOnSim rig;
    QVERIFY(rig.start());
    QCOMPARE(rig.app->frmMain().lblOnLine->text(), QString("On Line"));
    FrmPrgEdit& editor = openEditor(rig);
    QVERIFY(editor.isVisible());
    type(editor.txtReg, "5");
    choose(editor.cmbSet[0], "INC");
    type(editor.txtData[0], "-1,000");
    choose(editor.cmbSet[1], "3");
    choose(editor.cmbSet[5], "IJP");
    type(editor.txtData[1], "12");
    type(editor.txtSubData[1], "40");
    QTest::mouseClick(editor.cmdEdit[0], Qt::LeftButton);

    QVERIFY(rig.prompter.shown.isEmpty());
    // After a successful download the register field moves on to the next row, from 5 to 6.
    QCOMPARE(editor.txtReg->text(), QString("6"));
    const QStringList received = rig.sim.receivedLines();
    // In the X row's low 24 bits, -1,000 appears in two's complement as FFFC18.
    QVERIFY(received.contains("IXS X5,04FFFC18"));
    QVERIFY(received.contains("IXS Y5,C20C0028"));
    QCOMPARE(registerValue(rig, "X", 5), QString("04FFFC18"));
    QCOMPARE(registerValue(rig, "Y", 5), QString("C20C0028"));
    // Both rows were acknowledged, so neither axis stays marked changed.
    QCOMPARE(rig.app->programs().marks.dirtyAxes(), (AxisFlags{false, false}));
}

void TestE2eProgramEdit::taughtPositionArrivesAsAnAbsRow() {
    HostOnSim rig;
    QVERIFY(rig.start());
    FrmMain& main = rig.app->frmMain();
    // A Preset jog of X by 1,000 pulses at speed 3 gives a position to teach.
    main.optJog[2]->click();
    main.optSpeed[2]->click();
    main.txtPulse[0]->setText("1,000");
    QTest::mouseClick(main.cmdRun[2], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(main.lblPosition[0]->text(), QString("1,000"), 5000);
    // The jog must have finished and the position must read 1,000 before the teach button can be
    // used.
    QTRY_VERIFY_WITH_TIMEOUT(main.cmdPosSet->isEnabled(), 3000);

    main.txtReg->setText("9");
    // Only the X axis is checked, so only an X row is written into register 9.
    main.chkProgram[X]->setChecked(true);
    main.chkProgram[Y]->setChecked(false);
    QTest::mouseClick(main.cmdPosSet, Qt::LeftButton);

    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.app->programs().table.cell(9, 2), QString("1,000"));
    // Here 1,000 is 3E8 in hex, and it fills the data bits of the ABS row.
    QVERIFY(rig.sim.receivedLines().contains("IXS X9,050003E8"));
    QCOMPARE(registerValue(rig, "X", 9), QString("050003E8"));
    QCOMPARE(main.txtReg->text(), QString("10"));
}

void TestE2eProgramEdit::unacknowledgedRowMarksTheAxisChanged() {
    HostOnSim rig;
    // With this fault the simulator never answers lines that start with "IXS X3,", so every write
    // of the X row goes unanswered.
    QVERIFY(rig.start({"--fault", "silence=IXS X3,"}));
    FrmPrgEdit& editor = openEditor(rig);
    type(editor.txtReg, "3");
    choose(editor.cmbSet[0], "END");
    choose(editor.cmbSet[5], "END");
    // One message box is announced as expected before the download that will fail.
    rig.prompter.expect();
    QTest::mouseClick(editor.cmdEdit[0], Qt::LeftButton);

    QCOMPARE(rig.prompter.shown,
             QStringList{"Download was unsuccessful because of no response. Please Put Download "
                         "again."});
    QCOMPARE(rig.app->programs().table.cell(3, 1), QString("END"));
    QCOMPARE(rig.app->programs().marks.dirtyAxes(), (AxisFlags{true, false}));
    // The X row was sent three times before the download gave up. The Y row was still stored, as
    // the read-back below shows.
    QCOMPARE(rig.sim.receivedLines().filter("IXS X3,DF000000").size(), 3);
    QCOMPARE(registerValue(rig, "Y", 3), QString("DF000000"));
}

QTEST_MAIN(TestE2eProgramEdit)
#include "tst_e2e_program_edit.moc"

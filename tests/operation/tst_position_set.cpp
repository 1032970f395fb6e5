// "ABS. Position Set" on the main window: the taught rows in the program
// table, the rows sent, the register that moves on, and the program editor
// that shows the taught register; "ProgramEdit..." and the editor's legend.
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QtTest>

#include "MotionRig.h"
#include "RegisterControllerFake.h"
#include "TestEnv.h"
#include "program/ProgramStore.h"
#include "program/ui/FrmPrgEdit.h"

using namespace kx4;

// Each slot builds its own MotionRig, so the program table, the port's written lines and the
// prompter's record start empty for every test. Only the settings location is set up once for the
// class.
class TestPositionSet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void taughtRows_data();
    void taughtRows();
    void lastRegisterStaysAndEditorShowsTheRow();
    void refusals_data();
    void refusals();
    void offLineMarksTheTaughtAxes();
    void programEditButtonRefreshesTheLegend_data();
    void programEditButtonRefreshesTheLegend();
};

// Columns: the model, the X and Y program boxes ticked, the speed button clicked, X's cells in
// columns 1 to 6, Y's cells in columns 7 to 11, and the exact lines sent. The shared old and oldY
// lists equal what taughtRows plants at register 7, so a row expecting them shows that the
// untaught axis was left as it was.
void TestPositionSet::taughtRows_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<int>("speedButton");
    QTest::addColumn<QStringList>("xCells");  // columns 1 to 6
    QTest::addColumn<QStringList>("yCells");  // columns 7 to 11
    QTest::addColumn<QStringList>("lines");
    const QStringList old = {"JMP", "1", "", "", "", ""};
    const QStringList oldY = {"TIM", "5", "", "", ""};
    // Speed buttons 0 to 3 put index + 1 in the speed cell, as the other rows show (0 gives "1", 1
    // gives "2", 2 gives "3"). The fifth button, index 4, gives "4" rather than "5". Column 6 of X
    // holds "1" when both axes are taught, "0" when X alone is taught, and stays empty on the
    // 1-axis model.
    QTest::newRow("both axes, speed 5 becomes 4")
        << "KX4S2AU" << QList<bool>{true, true} << 4
        << QStringList{"ABS", "1,000", "4", "0", "0", "1"}
        << QStringList{"ABS", "-250", "4", "0", "0"}
        << QStringList{"IXS X7,470003E8", "IXS Y7,07FFFF06"};
    QTest::newRow("only Y keeps the X cells")
        << "KX4S2AU" << QList<bool>{false, true} << 1 << old
        << QStringList{"ABS", "-250", "2", "0", "0"} << QStringList{"IXS Y7,03FFFF06"};
    QTest::newRow("X alone has Both 0") << "KX4S2AU" << QList<bool>{true, false} << 0
                                        << QStringList{"ABS", "1,000", "1", "0", "0", "0"} << oldY
                                        << QStringList{"IXS X7,010003E8"};
    // On the 1-axis model neither box is ticked, yet X is still taught. Column 6 stays empty and Y
    // keeps its planted cells.
    QTest::newRow("1-axis teaches X whatever is ticked")
        << "KX4S1A" << QList<bool>{false, false} << 2
        << QStringList{"ABS", "1,000", "3", "0", "0", ""} << oldY << QStringList{"IXS X7,050003E8"};
}

// Register 7 is planted on both axes and the panel is set with the fake controller answering. One
// click must then rewrite only the taught axes, send the expected lines, move the register from 7
// to 8 with the scroll bar following, leave no axis marked and show no prompt.
void TestPositionSet::taughtRows() {
    QFETCH(QString, model);
    QFETCH(QList<bool>, ticked);
    QFETCH(int, speedButton);
    QFETCH(QStringList, xCells);
    QFETCH(QStringList, yCells);
    QFETCH(QStringList, lines);
    MotionRig rig(model);
    kx4test::RegisterControllerFake controller(rig.port);
    ProgramTable& table = rig.app.programs().table;
    // Known rows are planted so that a row which leaves an axis untaught can prove those cells
    // unchanged.
    table.setRow(X, 7, {"JMP", "1", "", "", "", ""}, 6);
    table.setRow(Y, 7, {"TIM", "5", "", "", "", ""}, 5);
    FrmMain& main = rig.main();
    main.txtReg->setText("7");
    main.chkProgram[X]->setChecked(ticked[0]);
    main.chkProgram[Y]->setChecked(ticked[1]);
    main.optSpeed[speedButton]->click();
    main.lblPosition[X]->setText("1,000");
    main.lblPosition[Y]->setText("-250");
    // The port record is cleared so that only the lines caused by the click are compared.
    rig.port.written.clear();

    rig.click("cmdPosSet");

    QStringList x, y;
    for (int c = 1; c <= 6; ++c) x << table.cell(7, c);
    for (int c = 7; c <= 11; ++c) y << table.cell(7, c);
    QCOMPARE(x, xCells);
    QCOMPARE(y, yCells);
    QCOMPARE(rig.port.written, lines);
    QCOMPARE(main.txtReg->text(), QString("8"));
    QCOMPARE(main.VScroll1->value(), 8);
    // On line, with the controller answering, nothing is left marked; compare
    // offLineMarksTheTaughtAxes, where the taught axis stays marked.
    QCOMPARE(rig.app.programs().marks.dirtyAxes(), (AxisFlags{false, false}));
    QVERIFY(rig.prompter.shown.isEmpty());
}

// Register 63 is the highest the refusal message allows, so after teaching, the register stays at
// 63 instead of moving on. The editor already showing register 63 picks up the new row: command
// ABS with data "12". editPending false means the editor's fields were refreshed from the table
// rather than left as an unsaved edit.
void TestPositionSet::lastRegisterStaysAndEditorShowsTheRow() {
    MotionRig rig;
    kx4test::RegisterControllerFake controller(rig.port);
    FrmPrgEdit& editor = rig.app.frmPrgEdit();
    editor.txtReg->setText("63");
    // The editor must hold register 63 before the click, or the later checks would read some other
    // row.
    QCOMPARE(editor.mEditRegNo, 63);
    FrmMain& main = rig.main();
    main.txtReg->setText("63");
    main.lblPosition[X]->setText("12");
    rig.click("cmdPosSet");
    QCOMPARE(main.txtReg->text(), QString("63"));
    QCOMPARE(editor.cmbSet[0]->currentText(), QString("ABS"));
    QCOMPARE(editor.txtData[0]->text(), QString("12"));
    QCOMPARE(editor.editPending(), false);
}

// Each row breaks one precondition and names the only message expected. The first has empty
// register text with every axis ticked. The second has a valid register with no axis ticked.
void TestPositionSet::refusals_data() {
    QTest::addColumn<QString>("reg");
    QTest::addColumn<bool>("anyTicked");
    QTest::addColumn<QString>("message");
    QTest::newRow("no register") << "" << true << "Please input numcer from 0 to 63 for REG.";
    QTest::newRow("no axis") << "4" << false << "Please select Axis.";
}

// A refused click must change nothing: exactly one prompt, table cells equal to the snapshot taken
// before, register text unchanged and no line written.
void TestPositionSet::refusals() {
    QFETCH(QString, reg);
    QFETCH(bool, anyTicked);
    QFETCH(QString, message);
    MotionRig rig;
    FrmMain& main = rig.main();
    main.txtReg->setText(reg);
    for (QCheckBox* box : main.chkProgram) box->setChecked(anyTicked);
    const ProgramTable::Cells before = rig.app.programs().table.cells();
    rig.prompter.expect();
    rig.click("cmdPosSet");
    QCOMPARE(rig.prompter.shown, QStringList{message});
    QVERIFY(rig.app.programs().table.cells() == before);
    QCOMPARE(main.txtReg->text(), reg);
    QVERIFY(rig.port.written.isEmpty());
}

// With the link closed the row is still taught: column 7 is Y's first cell. Y is marked as
// changed, only Y because only Y is ticked, nothing is written, and the register moves from 2 to
// 3.
void TestPositionSet::offLineMarksTheTaughtAxes() {
    MotionRig rig;
    rig.app.host.link.CloseLink();
    FrmMain& main = rig.main();
    main.txtReg->setText("2");
    main.chkProgram[X]->setChecked(false);
    main.chkProgram[Y]->setChecked(true);
    rig.click("cmdPosSet");
    QCOMPARE(rig.app.programs().table.cell(2, 7), QString("ABS"));
    QCOMPARE(rig.app.programs().marks.dirtyAxes(), (AxisFlags{false, true}));
    QCOMPARE(main.txtReg->text(), QString("3"));
    QVERIFY(rig.port.written.isEmpty());
}

// On the 2-axis model the Y speed legend lists Y's parameters 5 to 8. On the 1-axis model Label13
// keeps only its caption.
void TestPositionSet::programEditButtonRefreshesTheLegend_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("speedY");
    QTest::newRow("2-axis") << "KX4S2AU"
                            << "Speed-Y\n1:  10\n2:  20\n3:  30\n4:  40";
    QTest::newRow("1-axis keeps the Y captions") << "KX4S1A"
                                                 << "Speed-Y";
}

// X gets parameters 5 to 8 as speeds, 9 to 11 as timers and 17 as the end point, and the Y speeds
// are set too. Clicking cmdDsp_1 shows the editor, whose legend labels list the values with
// thousands separators. For example, 2500.4 for parameter 6 appears as "2,500", and parameter 17's
// value 3 appears as "End.P-X\n1:  3".
void TestPositionSet::programEditButtonRefreshesTheLegend() {
    QFETCH(QString, model);
    QFETCH(QString, speedY);
    MotionRig rig(model);
    ParameterStore& values = rig.params();
    values.setParamValue(X, 5, 1000);
    values.setParamValue(X, 6, 2500.4);
    values.setParamValue(X, 7, 8000);
    values.setParamValue(X, 8, 12345);
    for (int n = 9; n <= 11; ++n) values.setParamValue(X, n, 0);
    values.setParamValue(X, 17, 3);
    // n from 5 to 8 gives Y speeds 10, 20, 30 and 40, the values the 2-axis legend row expects.
    for (int n = 5; n <= 8; ++n) values.setParamValue(Y, n, 10 * (n - 4));
    rig.click("cmdDsp_1");
    FrmPrgEdit& editor = rig.app.frmPrgEdit();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.Label10->text(),
             QString("Speed-X\n1:  1,000\n2:  2,500\n3:  8,000\n4:  12,345"));
    QCOMPARE(editor.Label11->text(), QString("Timer-X\n1:  0\n2:  0\n3:  0"));
    QCOMPARE(editor.Label12->text(), QString("End.P-X\n1:  3"));
    QCOMPARE(editor.Label13->text(), speedY);
}

QTEST_MAIN(TestPositionSet)
#include "tst_position_set.moc"

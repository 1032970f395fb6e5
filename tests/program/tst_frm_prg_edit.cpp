// The program editor through its window: command defaults and their save
// and restore, "Enter" with its checks, stores and row downloads, the
// register box, and the question when a changed register is left.
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "PrgEditRig.h"
#include "TestEnv.h"

using namespace kx4;

// Drives the program editor through its widgets with PrgEditRig. cmbSet[0] and cmbSet[1] to [4]
// are the X command and its speed, timer, End P and Both; cmbSet[5] and [6] are the Y command and
// speed. On a two-axis model each Enter writes one IXS line per axis for the register in hex.
class TestFrmPrgEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void commandDefaults_data();
    void commandDefaults();
    void newMoveTakesTheLastStoredSpeed();
    void changingTheCommandBackRestoresTheLine();
    void pairCellsLoadSplitAtTheDash();
    void enterStoresFormatsSendsAndAdvances();
    void moveDataIsStoredAndSentWhole_data();
    void moveDataIsStoredAndSentWhole();
    void enterOnTheLastRegisterStaysThere();
    void invalidRowIsNeitherStoredNorSent();
    void offLineEnterMarksBothAxesChanged();
    void unansweredRowShowsItsMessageAndMarksTheAxis();
    void registerBox_data();
    void registerBox();
    void registerBoxIsIgnoredWhileLoading();
    void leavingAChangedRegisterAsks_data();
    void leavingAChangedRegisterAsks();
    void rowResetLoadsRegisterZero();
    void oneAxisModelShowsSixColumns();
};

// Each row gives, for a command chosen on X register 1, the six texts it puts in the line. It also
// says whether data, sub data, speed, End P and Both are usable; the timer list is not in the
// enabled list.
void TestFrmPrgEdit::commandDefaults_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("texts");    // data, sub data, speed, timer, End P, Both
    QTest::addColumn<QList<bool>>("enabled");  // data, sub data shown, speed, End P, Both
    QTest::newRow("ABS") << "ABS" << QStringList{"0", "", "1", "0", "0", "0"}
                         << QList<bool>{true, false, true, true, true};
    QTest::newRow("INC") << "INC" << QStringList{"0", "", "1", "0", "0", "0"}
                         << QList<bool>{true, false, true, true, true};
    QTest::newRow("HOM") << "HOM" << QStringList{"", "", "", "", "0", "0"}
                         << QList<bool>{false, false, false, true, true};
    // IJP and OTP are the only rows here that show the sub data box, both starting at 0, and REP
    // alone starts its data at 1.
    QTest::newRow("IJP") << "IJP" << QStringList{"0", "0", "", "", "", ""}
                         << QList<bool>{true, true, false, false, false};
    QTest::newRow("OTP") << "OTP" << QStringList{"0", "0", "", "", "", ""}
                         << QList<bool>{true, true, false, false, false};
    QTest::newRow("JMP") << "JMP" << QStringList{"0", "", "", "", "", ""}
                         << QList<bool>{true, false, false, false, false};
    QTest::newRow("REP") << "REP" << QStringList{"1", "", "", "", "", ""}
                         << QList<bool>{true, false, false, false, false};
    QTest::newRow("END") << "END" << QStringList{"", "", "", "", "", ""}
                         << QList<bool>{false, false, false, false, false};
}

void TestFrmPrgEdit::commandDefaults() {
    QFETCH(QString, command);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, enabled);
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(1);
    // Something stood in the line before: the defaults replace it.
    w.txtData[0]->setText("77");
    // Choosing a command replaces the 77 typed before with its defaults and leaves an edit
    // pending.
    PrgEditRig::choose(w.cmbSet[0], command);
    const QStringList shown = {w.txtData[0]->text(),       w.txtSubData[0]->text(),
                               w.cmbSet[1]->currentText(), w.cmbSet[2]->currentText(),
                               w.cmbSet[3]->currentText(), w.cmbSet[4]->currentText()};
    QCOMPARE(shown, texts);
    const QList<bool> state = {w.txtData[0]->isEnabled(), !w.txtSubData[0]->isHidden(),
                               w.cmbSet[1]->isEnabled(), w.cmbSet[3]->isEnabled(),
                               w.cmbSet[4]->isEnabled()};
    QCOMPARE(state, enabled);
    QCOMPARE(w.editPending(), true);
}

// Enter stores ABS with speed 3 on X and 2 on Y at register 0, and the editor moves to register 1.
// A new move command there starts from the speed last stored on its axis, not the default 1.
void TestFrmPrgEdit::newMoveTakesTheLastStoredSpeed() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    PrgEditRig::choose(w.cmbSet[0], "ABS");
    PrgEditRig::choose(w.cmbSet[1], "3");
    PrgEditRig::choose(w.cmbSet[5], "ABS");
    PrgEditRig::choose(w.cmbSet[6], "2");
    rig.enter();
    QCOMPARE(w.txtReg->text(), QString("1"));
    PrgEditRig::choose(w.cmbSet[0], "INC");
    QCOMPARE(w.cmbSet[1]->currentText(), QString("3"));
    PrgEditRig::choose(w.cmbSet[5], "ABS");
    QCOMPARE(w.cmbSet[6]->currentText(), QString("2"));
}

// Register 2 holds a stored ABS row whose data is then edited to 13. Switching to TIM, then OUT,
// then back to ABS restores the row as it stood before the first switch, unstored 13 included.
void TestFrmPrgEdit::changingTheCommandBackRestoresTheLine() {
    PrgEditRig rig;
    rig.table().setRow(X, 2, {"ABS", "12.5", "2", "1", "1", "1"}, 6);
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(2);
    QCOMPARE(w.txtData[0]->text(), QString("12.5"));
    w.txtData[0]->setText("13");  // an edit before the change comes back too

    PrgEditRig::choose(w.cmbSet[0], "TIM");
    QCOMPARE(w.txtData[0]->text(), QString("0"));
    // TIM clears speed and End P to no selection and disables speed.
    QCOMPARE(w.cmbSet[1]->currentIndex(), -1);
    QCOMPARE(w.cmbSet[3]->currentIndex(), -1);
    QVERIFY(!w.cmbSet[1]->isEnabled());
    // A chain of changes keeps what stood before the first one.
    PrgEditRig::choose(w.cmbSet[0], "OUT");
    QCOMPARE(w.txtSubData[0]->text(), QString("0"));

    PrgEditRig::choose(w.cmbSet[0], "ABS");
    QCOMPARE(w.txtData[0]->text(), QString("13"));
    QCOMPARE(w.cmbSet[1]->currentText(), QString("2"));
    QCOMPARE(w.cmbSet[2]->currentText(), QString("1"));
    QCOMPARE(w.cmbSet[3]->currentText(), QString("1"));
    QCOMPARE(w.cmbSet[4]->currentText(), QString("1"));
    QVERIFY(w.cmbSet[1]->isEnabled());
}

// A pair cell such as 2-17 loads its halves into the data and sub data boxes. A cell without a
// dash fills only the data box, and loading a register leaves no edit pending.
void TestFrmPrgEdit::pairCellsLoadSplitAtTheDash() {
    PrgEditRig rig;
    rig.table().setRow(X, 3, {"IJP", "2-17", "", "", "", ""}, 6);
    rig.table().setRow(Y, 3, {"IJP", "5", "", "", "", ""}, 5);
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(3);
    QCOMPARE(w.txtData[0]->text(), QString("2"));
    QCOMPARE(w.txtSubData[0]->text(), QString("17"));
    QVERIFY(!w.txtSubData[0]->isHidden());
    QCOMPARE(w.txtData[1]->text(), QString("5"));
    QCOMPARE(w.txtSubData[1]->text(), QString());
    QCOMPARE(w.editPending(), false);
}

// On Enter the row is stored with display formatting and both axes' registers are written. The
// editor advances one register, and since the writes were answered neither axis is marked dirty.
void TestFrmPrgEdit::enterStoresFormatsSendsAndAdvances() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(4);
    PrgEditRig::choose(w.cmbSet[0], "TIM");
    PrgEditRig::type(w.txtData[0], "1500");
    PrgEditRig::choose(w.cmbSet[5], "INC");
    PrgEditRig::type(w.txtData[1], "-12.34");
    rig.takeWritten();
    rig.enter();
    QCOMPARE(rig.table().cell(4, 1), QString("TIM"));
    // 1500 is shown with a thousands separator and written as 0x5DC in the low digits of X
    // register 4.
    QCOMPARE(rig.table().cell(4, 2), QString("1,500"));
    // The default scale shows no decimals.
    QCOMPARE(rig.table().cell(4, 8), QString("-12"));
    // Y's -12.34 is stored as -12 and goes out in 24 bits as 0x1000000 - 12 = 0xFFFFF4.
    QCOMPARE(rig.takeWritten(), (QStringList{"IXS X4,C80005DC", "IXS Y4,00FFFFF4"}));
    QCOMPARE(w.txtReg->text(), QString("5"));
    QCOMPARE(w.mEditRegNo, 5);
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestFrmPrgEdit::moveDataIsStoredAndSentWhole_data() {
    // An ABS row of X typed into the data box (at most 10 characters) with the
    // unit scale numerator/denominator of X: the grid cell, whose text may be
    // longer than the box, and the register written. An empty register: the
    // number is refused with the range message and nothing is sent.
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("sent");
    // At 1000 units a pulse, 8,388,607,000 / 1000 = 8,388,607 = 0x7FFFFF, the largest 24-bit
    // value.
    QTest::newRow("no decimals, 1000 units a pulse, largest") << 1 << 1000 << "8388607000"
                                                              << "8,388,607,000"
                                                              << "IXS X0,017FFFFF";
    // -838,860,800 / 1000 = -838,860.8 pulses, written as -838,861: 0x1000000 - 838,861 =
    // 0xF33333.
    QTest::newRow("no decimals, 1000 units a pulse, negative") << 1 << 1000 << "-838860800"
                                                               << "-838,860,800"
                                                               << "IXS X0,01F33333";
    QTest::newRow("no decimals, largest") << 1000 << 1000 << "8388607"
                                          << "8,388,607"
                                          << "IXS X0,017FFFFF";
    QTest::newRow("no decimals, smallest") << 1000 << 1000 << "-8388608"
                                           << "-8,388,608"
                                           << "IXS X0,01800000";
    // 2,796,202.3 × 3 = 8,388,606.9 goes out as 0x7FFFFF, and -2,796,202.6 × 3 = -8,388,607.8 as
    // 0x800000.
    QTest::newRow("1 decimal, largest") << 3 << 1 << "2796202.3"
                                        << "2,796,202.3"
                                        << "IXS X0,017FFFFF";
    QTest::newRow("1 decimal, smallest") << 3 << 1 << "-2796202.6"
                                         << "-2,796,202.6"
                                         << "IXS X0,01800000";
    // -1,666,666.7 × 3 = -5,000,000.1 is written as -5,000,000: 0x1000000 - 5,000,000 = 0xB3B4C0.
    QTest::newRow("1 decimal, five million pulses back") << 3 << 1 << "-1666666.7"
                                                         << "-1,666,666.7"
                                                         << "IXS X0,01B3B4C0";
    // 2,796,202.4 × 3 = 8,388,607.2 lies past 8,388,607 and is refused, although it would round to
    // the largest value.
    QTest::newRow("1 decimal, beyond the largest") << 3 << 1 << "2796202.4"
                                                   << ""
                                                   << "";
    // 167,772.13 × 50 comes to 8,388,606.5 and is written as 0x7FFFFE, one below the largest;
    // -167,772.16 × 50 is exactly -8,388,608.
    QTest::newRow("2 decimals, largest") << 50 << 1 << "167772.13"
                                         << "167,772.13"
                                         << "IXS X0,017FFFFE";
    QTest::newRow("2 decimals, smallest") << 50 << 1 << "-167772.16"
                                          << "-167,772.16"
                                          << "IXS X0,01800000";
    // 500 × 16,777.214, 5000 × 1,677.7214 and 50000 × 167.77214 each come to exactly 8,388,607,
    // and the negative rows to -8,388,608.
    QTest::newRow("3 decimals, largest") << 500 << 1 << "16777.214"
                                         << "16,777.214"
                                         << "IXS X0,017FFFFF";
    QTest::newRow("3 decimals, smallest") << 500 << 1 << "-16777.216"
                                          << "-16,777.216"
                                          << "IXS X0,01800000";
    QTest::newRow("4 decimals, largest") << 5000 << 1 << "1677.7214"
                                         << "1,677.7214"
                                         << "IXS X0,017FFFFF";
    QTest::newRow("4 decimals, smallest") << 5000 << 1 << "-1677.7216"
                                          << "-1,677.7216"
                                          << "IXS X0,01800000";
    QTest::newRow("5 decimals, largest") << 50000 << 1 << "167.77214"
                                         << "167.77214"
                                         << "IXS X0,017FFFFF";
    QTest::newRow("5 decimals, smallest") << 50000 << 1 << "-167.77216"
                                          << "-167.77216"
                                          << "IXS X0,01800000";
}

void TestFrmPrgEdit::moveDataIsStoredAndSentWhole() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, sent);
    // The one-axis model writes only X, so each Enter produces a single line to compare.
    PrgEditRig rig("KX4S1A");
    FrmPrgEdit& w = rig.window();
    // Value slots 18 and 19 hold the X unit scale numerator and denominator.
    rig.params().setParamValue(X, 18, numerator);
    rig.params().setParamValue(X, 19, denominator);
    PrgEditRig::choose(w.cmbSet[0], "ABS");
    PrgEditRig::type(w.txtData[0], typed);
    QCOMPARE(w.txtData[0]->text(), typed);
    rig.takeWritten();
    // A refused number raises exactly one prompt, which is expected before Enter.
    if (sent.isEmpty()) rig.prompter.expect();
    rig.enter();
    if (sent.isEmpty()) {
        QCOMPARE(rig.prompter.shown, QStringList{"Please input number within the limits."});
        QCOMPARE(rig.table().cell(0, 1), QString());
        QVERIFY(rig.takeWritten().isEmpty());
        return;
    }
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.table().cell(0, 2), cell);
    QCOMPARE(rig.takeWritten(), QStringList{sent});
    // Back on the register the box shows the cell whole, and Enter once more
    // stores and sends the same distance.
    rig.selectRegister(0);
    QCOMPARE(w.txtData[0]->text(), cell);
    rig.enter();
    QCOMPARE(rig.table().cell(0, 2), cell);
    QCOMPARE(rig.takeWritten(), QStringList{sent});
}

// Enter on register 63 = 0x3F stores and writes the row. The register box, scroll bar and edit
// number stay at 63 instead of advancing, and no edit is left pending.
void TestFrmPrgEdit::enterOnTheLastRegisterStaysThere() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(63);
    QCOMPARE(w.VScroll1->value(), 63);
    PrgEditRig::choose(w.cmbSet[0], "JMP");
    PrgEditRig::type(w.txtData[0], "5");
    rig.takeWritten();
    rig.enter();
    QCOMPARE(rig.table().cell(63, 1), QString("JMP"));
    QCOMPARE(rig.takeWritten(), (QStringList{"IXS X3F,C5000005", "IXS Y3F,FFFFFFFF"}));
    QCOMPARE(w.txtReg->text(), QString("63"));
    QCOMPARE(w.mEditRegNo, 63);
    QCOMPARE(w.editPending(), false);
}

// Three faulty boxes each raise a message, in this order: letters in X data, an empty timer list,
// then a REP count of 256 outside its limits. Nothing is stored or written, the register stays 0
// and the edit stays pending.
void TestFrmPrgEdit::invalidRowIsNeitherStoredNorSent() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    PrgEditRig::choose(w.cmbSet[0], "ABS");
    PrgEditRig::type(w.txtData[0], "abc");
    w.cmbSet[2]->setCurrentIndex(-1);
    PrgEditRig::choose(w.cmbSet[5], "REP");
    PrgEditRig::type(w.txtData[1], "256");
    rig.takeWritten();
    for (int box = 0; box < 3; ++box) rig.prompter.expect();
    rig.enter();
    QCOMPARE(rig.prompter.shown, (QStringList{"Please input number.", "There are any empty item.",
                                              "Please input number within the limits."}));
    QCOMPARE(rig.table().cell(0, 1), QString());
    QVERIFY(rig.takeWritten().isEmpty());
    QCOMPARE(w.txtReg->text(), QString("0"));
    QCOMPARE(w.editPending(), true);
}

// Off line, Enter stores the row but writes nothing and marks both axes dirty.
void TestFrmPrgEdit::offLineEnterMarksBothAxesChanged() {
    PrgEditRig rig("KX4S2AU", false);
    FrmPrgEdit& w = rig.window();
    PrgEditRig::choose(w.cmbSet[0], "END");
    rig.enter();
    QCOMPARE(rig.table().cell(0, 1), QString("END"));
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{true, true}));
    QVERIFY(rig.takeWritten().isEmpty());
}

// The controller ignores every X register line, so X0 is sent three times and the no-response
// message appears with an exclamation icon. The row is still stored in the grid.
void TestFrmPrgEdit::unansweredRowShowsItsMessageAndMarksTheAxis() {
    PrgEditRig rig;
    rig.controller.silentFor = {"IXS X"};
    FrmPrgEdit& w = rig.window();
    PrgEditRig::choose(w.cmbSet[0], "NOP");
    rig.prompter.expect();
    rig.enter();
    QCOMPARE(rig.table().cell(0, 1), QString("NOP"));
    QCOMPARE(rig.prompter.shown,
             QStringList{"Download was unsuccessful because of no response. Please Put Download "
                         "again."});
    QVERIFY(rig.prompter.prompts.first().icon == PromptIcon::Exclamation);
    // Y was acknowledged and stays clean.
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{true, false}));
    QCOMPARE(rig.takeWritten().filter("IXS X0,C0000000").size(), 3);
}

// Each row types text into the register box one key at a time, and each keystroke is acted on, so
// 37 selects 3 and then 37.
void TestFrmPrgEdit::registerBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("edited");
    QTest::addColumn<bool>("asked");
    QTest::newRow("37 selects 3, then 37") << "37"
                                           << "37" << 37 << false;
    QTest::newRow("64 is pulled to 63") << "64"
                                        << "63" << 63 << true;
    QTest::newRow("a letter keeps the number") << "x"
                                               << "5" << 5 << true;
}

void TestFrmPrgEdit::registerBox() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, edited);
    QFETCH(bool, asked);
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(5);
    // Prompts from selecting register 5 are dropped so that only the box's own message is checked.
    rig.prompter.shown.clear();
    if (asked) rig.prompter.expect();
    PrgEditRig::type(w.txtReg, typed);
    QCOMPARE(w.txtReg->text(), shown);
    // The register number moves the edit number, the scroll bar and the grid's current row
    // together.
    QCOMPARE(w.mEditRegNo, edited);
    QCOMPARE(w.VScroll1->value(), edited);
    QCOMPARE(w.MSFlexGrid1->currentIndex().row(), edited);
    QCOMPARE(rig.prompter.shown.contains("Please input numcer from 0 to 63 for REG."), asked);
}

// While a ProgramMarks::Loading guard is alive, typing in the register box moves nothing and asks
// nothing. The guard lasts to the end of the test's scope.
void TestFrmPrgEdit::registerBoxIsIgnoredWhileLoading() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    const ProgramMarks::Loading loading(rig.programs.marks);
    PrgEditRig::type(w.txtReg, "9");
    QCOMPARE(w.VScroll1->value(), 0);
    QCOMPARE(w.mEditRegNo, 0);
    QVERIFY(rig.prompter.shown.isEmpty());
}

// The answer to the leave question decides whether the pending REP on register 0 is stored.
void TestFrmPrgEdit::leavingAChangedRegisterAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes stores the row") << int(Answer::Yes) << "REP";
    QTest::newRow("No drops the edits") << int(Answer::No) << "";
}

void TestFrmPrgEdit::leavingAChangedRegisterAsks() {
    QFETCH(int, answer);
    QFETCH(QString, stored);
    PrgEditRig rig;
    rig.table().setRow(X, 3, {"JMP", "9", "", "", "", ""}, 6);
    FrmPrgEdit& w = rig.window();
    PrgEditRig::choose(w.cmbSet[0], "REP");
    rig.prompter.answers = {Answer(answer)};
    QTableView* grid = w.MSFlexGrid1;
    // Clicking the centre of register 3's data cell leaves register 0 while its REP choice is
    // pending, which raises the question.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(rig.table().index(3, 2)).center());
    QCOMPARE(rig.prompter.shown, QStringList{"Do you need chang data on grid?"});
    QCOMPARE(rig.table().cell(0, 1), stored);
    // The clicked register is loaded either way.
    QCOMPARE(w.txtReg->text(), QString("3"));
    QCOMPARE(w.cmbSet[0]->currentText(), QString("JMP"));
    QCOMPARE(w.txtData[0]->text(), QString("9"));
    QCOMPARE(w.editPending(), false);
}

// ResetToFirstRow drops the pending JMP edit on register 12 without asking. It loads register 0 as
// it stands in the table, here a HOM row with End P 1.
void TestFrmPrgEdit::rowResetLoadsRegisterZero() {
    PrgEditRig rig;
    FrmPrgEdit& w = rig.window();
    rig.selectRegister(12);
    PrgEditRig::choose(w.cmbSet[0], "JMP");
    PrgEditRig::type(w.txtData[0], "4");
    rig.table().setRow(X, 0, {"HOM", "", "", "", "1", "0"}, 6);
    w.ResetToFirstRow();
    QCOMPARE(w.txtReg->text(), QString("0"));
    QCOMPARE(w.VScroll1->value(), 0);
    QCOMPARE(w.mEditRegNo, 0);
    QCOMPARE(w.MSFlexGrid1->currentIndex().row(), 0);
    QCOMPARE(w.cmbSet[0]->currentText(), QString("HOM"));
    QCOMPARE(w.cmbSet[3]->currentText(), QString("1"));
    QCOMPARE(w.editPending(), false);
    QVERIFY(rig.prompter.shown.isEmpty());
}

// The one-axis model narrows the grid to six columns, hides the Y heading, the Both list and its
// label, and disables the Y command list.
void TestFrmPrgEdit::oneAxisModelShowsSixColumns() {
    PrgEditRig rig("KX4S1A");
    FrmPrgEdit& w = rig.window();
    QCOMPARE(w.windowTitle(), QString("KX4S1A Program Edit"));
    QCOMPARE(w.MSFlexGrid1->model()->columnCount(), 6);
    QVERIFY(w.lblHead[1]->isHidden());
    QVERIFY(w.cmbSet[4]->isHidden());
    QVERIFY(w.lblBoth->isHidden());
    QVERIFY(!w.cmbSet[5]->isEnabled());
    PrgEditRig::choose(w.cmbSet[0], "HOM");
    rig.enter();
    // X alone, without Both.
    QCOMPARE(rig.takeWritten(), QStringList{"IXS X0,C1000000"});
}

QTEST_MAIN(TestFrmPrgEdit)
#include "tst_frm_prg_edit.moc"

// The checks of a program row and the report of the pass before a download.
#include <QtTest>

#include "link/ControllerState.h"
#include "program/ProgramTable.h"
#include "program/ProgramValidation.h"

using namespace kx4;

namespace {

// Model names from which stateOf builds the state; the cases contrast the two-axis and one-axis
// limits.
const QString kTwoAxis = QStringLiteral("KX4S2AU");
const QString kOneAxis = QStringLiteral("KX4S1AU");

ControllerState stateOf(const QString& model) {
    return ControllerState(model);
}

// Command, data, sub data, Speed, Timer, End P, Both; missing entries are empty.
ProgramInput inputOf(const QStringList& e) {
    // Seven entries, sub data included; value() leaves any missing entry empty.
    return {e.value(0), e.value(1), e.value(2), e.value(3), e.value(4), e.value(5), e.value(6)};
}

// Sets the axis's cells of a register: Command, Data, Speed, Timer, End P, Both.
void put(ProgramTable& table, int axis, int reg, const QStringList& cells) {
    // ProgramColumn maps an axis and field index to its table column, so a list of five cells
    // fills Command to End P.
    for (int f = 0; f < cells.size(); ++f) table.setCell(reg, ProgramColumn(axis, f), cells[f]);
}

}  // namespace

class TestProgramValidation : public QObject {
    Q_OBJECT
private slots:
    void checkInput_data();
    void checkInput();
    void reportLine();
    void emptyProgramPasses();
    void passReportsEveryFailingRowXFirst();
    void passChecksOnlyTheChosenAxes();
};

// Each case lists the failure numbers in the order CheckInput finds them; an empty list means the
// row passes.
void TestProgramValidation::checkInput_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("failures");
    using L = QList<int>;
    const auto row = [](const char* name, const QString& model, int axis, const QStringList& e,
                        const L& failures) {
        QTest::newRow(name) << model << axis << e << failures;
    };
    const QString two = kTwoAxis, one = kOneAxis;
    // Commands without data, and texts that name no command.
    row("empty row", two, X, {}, L{});
    row("NOP with junk", two, X, {"NOP", "x", "y"}, L{});
    row("unknown command", two, X, {"FOO", "x"}, L{});
    // Moves: the data, then the items.
    row("ABS good", two, X, {"ABS", "1,000", "", "1", "0", "0", "0"}, L{});
    // Data of only blanks counts as empty, just like text that is not a number.
    row("ABS empty data", two, X, {"ABS", "  ", "", "1", "0", "0", "0"}, L{116});
    row("ABS not a number", two, X, {"ABS", "1x", "", "1", "0", "0", "0"}, L{116});
    // The data must fit signed 24 bits, -8388608 to 8388607: 8388608 fails, -8388608 passes.
    row("ABS above 24 bits", two, X, {"ABS", "8388608", "", "1", "0", "0", "0"}, L{117});
    row("ABS lowest", two, X, {"ABS", "-8388608", "", "1", "0", "0", "0"}, L{});
    // Half a pulse past the top, 8388607.5, already fails.
    row("ABS half pulse over", two, X, {"ABS", "8388607.5", "", "1", "0", "0", "0"}, L{117});
    row("ABS empty Timer", two, X, {"ABS", "5", "", "1", "", "0", "0"}, L{124});
    // A bad data entry does not stop the item checks, so both failures are listed, data first.
    row("ABS bad data and empty Timer", two, X, {"ABS", "x", "", "1", "", "0", "0"}, L{116, 124});
    // An empty Both fails only on X of the two-axis model; Y and the one-axis X accept it, as the
    // next two cases show.
    row("INC out and empty Both", two, X, {"INC", "9e9", "", "1", "0", "0", ""}, L{117, 124});
    row("INC empty Both on Y", two, Y, {"INC", "5", "", "1", "0", "0", ""}, L{});
    row("INC empty Both on 1-axis", one, X, {"INC", "5", "", "1", "0", "0", ""}, L{});
    // Homes.
    row("HOM End P, Both empty", two, X, {"HOM", "", "", "", "", "1", ""}, L{124});
    row("HOM same on Y", two, Y, {"HOM", "", "", "", "", "1", ""}, L{});
    row("HOM no End P", one, X, {"HOM", "", "", "", "", "", "1"}, L{124});
    // Pairs: the second number is checked only after the first passed.
    row("IJP input 12 on 1-axis", one, X, {"IJP", "12", "5"}, L{117});
    row("IJP input 12 on 2-axis", two, X, {"IJP", "12", "5"}, L{});
    row("IJP input 24", one, Y, {"IJP", "24", "63"}, L{});
    // Input 4 fails on the two-axis model, so the bad register "3x" is never checked and only one
    // failure is listed.
    row("IJP input 4 skips register", two, X, {"IJP", "4", "3x"}, L{117});
    row("IJP input 2.5", two, X, {"IJP", "2.5", "0"}, L{});
    row("IJP input 3.5", two, X, {"IJP", "3.5", "0"}, L{117});
    // The jump register must lie from 0 to 63.
    row("IJP register 64", two, X, {"IJP", "1", "64"}, L{117});
    row("IJP empty sub data", two, X, {"IJP", "1", ""}, L{116});
    row("OUT output 10 on 2-axis", two, X, {"OUT", "10", "1"}, L{});
    row("OUT output 10 on 1-axis", one, X, {"OUT", "10", "1"}, L{117});
    row("OUT state 2", two, X, {"OUT", "0", "2"}, L{117});
    row("OTP output 10 on 1-axis", one, X, {"OTP", "10", "1"}, L{117});
    // A thousands comma is accepted: 65,535 passes and 65536 fails.
    row("OTP value 65,535", two, Y, {"OTP", "0", "65,535"}, L{});
    row("OTP value 65536", two, Y, {"OTP", "0", "65536"}, L{117});
    // Single numbers.
    row("JMP 64", two, X, {"JMP", "64"}, L{117});
    row("JMP 2.5", two, X, {"JMP", "2.5"}, L{});
    row("JMP -1", two, X, {"JMP", "-1"}, L{117});
    // REP passes from 1 to 255.
    row("REP 0", two, X, {"REP", "0"}, L{117});
    row("REP 256", two, X, {"REP", "256"}, L{117});
    row("REP 255", one, X, {"REP", "255"}, L{});
    row("TIM 65535", two, X, {"TIM", "65535"}, L{});
    row("TIM 65536", two, X, {"TIM", "65536"}, L{117});
    // Blanks around the number and a thousands comma are accepted.
    row("TIM 1,000", two, X, {"TIM", " 1,000 "}, L{});
    row("TIM empty", two, X, {"TIM", ""}, L{116});
}

void TestProgramValidation::checkInput() {
    QFETCH(QString, model);
    QFETCH(int, axis);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, failures);
    CheckFailures found;
    // CheckInput returns true exactly when it records no failure.
    QCOMPARE(CheckInput(stateOf(model), defaultParamValues(), axis, inputOf(entries), &found),
             failures.isEmpty());
    QCOMPARE(found, failures);
}

void TestProgramValidation::reportLine() {
    QCOMPARE(FormatErrMsg(7, X, "Please input number within the limits."),
             QStringLiteral("REG NO:7 X Please input number within the limits.\r\n"));
}

void TestProgramValidation::emptyProgramPasses() {
    const ControllerState state = stateOf(kTwoAxis);
    ProgramTable table;
    // The report starts with old text to show that the pass replaces it; an empty table passes
    // with an empty report.
    QString report = QStringLiteral("old lines\r\n");
    QVERIFY(CheckProgramBeforeDownload(state, defaultParamValues(), table, {true, true}, &report));
    QCOMPARE(report, QString());
}

// Rows are put in any order, yet the report lists X's registers upward, then Y's, with one line
// per failure in the row's order.
void TestProgramValidation::passReportsEveryFailingRowXFirst() {
    const ControllerState state = stateOf(kTwoAxis);
    ProgramTable table;
    put(table, Y, 5, {"OUT", "1"});
    put(table, Y, 2, {"JMP", "64"});
    put(table, X, 63, {"ABS", "x", "1", "", "0", "0"});
    // The pair is typed into the single Data cell, split by "-"; Y's register 5, which has no "-",
    // is reported for it.
    put(table, X, 0, {"IJP", " 2 - 17 "});  // blanks around the numbers are fine
    put(table, X, 1, {"TIM", "1,500"});
    put(table, X, 3, {"HOM", "", "", "", "1", "0"});
    // A Both of one blank counts as empty, so register 4's X half is reported.
    put(table, X, 4, {"ABS", " 5 ", "1", "0", "0", " "});  // a blank Both is empty
    QString report;
    QVERIFY(!CheckProgramBeforeDownload(state, defaultParamValues(), table, {true, true}, &report));
    QCOMPARE(report, QStringLiteral("REG NO:4 X There are any empty item.\r\n"
                                    "REG NO:63 X Please input number.\r\n"
                                    "REG NO:63 X There are any empty item.\r\n"
                                    "REG NO:2 Y Please input number within the limits.\r\n"
                                    "REG NO:5 Y This data is necessary marked off by \"-\".\r\n"));
}

void TestProgramValidation::passChecksOnlyTheChosenAxes() {
    const ControllerState state = stateOf(kTwoAxis);
    ProgramTable table;
    // The same bad row is on both axes; each pass reports only the chosen axis and overwrites the
    // report.
    put(table, X, 1, {"REP", "0"});
    put(table, Y, 1, {"REP", "0"});
    QString report;
    QVERIFY(
        !CheckProgramBeforeDownload(state, defaultParamValues(), table, {false, true}, &report));
    QCOMPARE(report, QStringLiteral("REG NO:1 Y Please input number within the limits.\r\n"));
    QVERIFY(
        !CheckProgramBeforeDownload(state, defaultParamValues(), table, {true, false}, &report));
    QCOMPARE(report, QStringLiteral("REG NO:1 X Please input number within the limits.\r\n"));
}

QTEST_GUILESS_MAIN(TestProgramValidation)
#include "tst_program_validation.moc"

// What the program editor stores for an entered row, and how it reads the
// register box: both without a window.

#include <QtTest>

#include "link/ControllerState.h"
#include "program/ProgramEntry.h"

using namespace kx4;

class TestProgramEntry : public QObject {
    Q_OBJECT
private slots:
    void enteredRow_data();
    void enteredRow();
    void registerEntry_data();
    void registerEntry();
};

void TestProgramEntry::enteredRow_data() {
    QTest::addColumn<int>("numerator");      // the unit scale of the axis, over 1
    QTest::addColumn<QStringList>("input");  // command, data, sub data, Speed, Timer, End P, Both
    QTest::addColumn<QStringList>("row");    // command, data, Speed, Timer, End P, Both
    // Scale 10 shows one decimal, grouped: 1500.44 becomes 1,500.4, and the empty sub data plays
    // no part in a move.
    QTest::newRow("move in tenths") << 10 << QStringList{"ABS", "1500.44", "", "2", "1", "0", "1"}
                                    << QStringList{"ABS", "1,500.4", "2", "1", "0", "1"};
    // Scale 1 rounds to whole pulses, and grouped input is read: -1,500.6 becomes -1,501.
    QTest::newRow("move in whole pulses, grouped input")
        << 1 << QStringList{"INC", "-1,500.6", "", "4", "0", "1", ""}
        << QStringList{"INC", "-1,501", "4", "0", "1", ""};
    // A pair trims each number and joins them with a dash; a blank second number leaves the first
    // alone. The item cells are cleared either way.
    QTest::newRow("pair with its second number")
        << 1 << QStringList{"IJP", " 3 ", " 12 ", "2", "", "", ""}
        << QStringList{"IJP", "3-12", "", "", "", ""};
    QTest::newRow("pair without a second number")
        << 1 << QStringList{"OUT", "2", "  ", "", "", "", ""}
        << QStringList{"OUT", "2", "", "", "", ""};
    // A single-number command groups its digits and drops Speed, Timer, End P and Both, whatever
    // was entered.
    QTest::newRow("number grouped, items dropped")
        << 1 << QStringList{"TIM", "1500", "7", "2", "3", "1", "1"}
        << QStringList{"TIM", "1,500", "", "", "", ""};
    // A home drops its data, Speed and Timer but keeps End P and Both as entered.
    QTest::newRow("home keeps End P and Both")
        << 1 << QStringList{"HOM", "99", "", "3", "2", "1", "0"}
        << QStringList{"HOM", "", "", "", "1", "0"};
    // A command without data, and an empty command, clears every other cell.
    QTest::newRow("no data") << 1 << QStringList{"END", "5", "6", "1", "1", "1", "1"}
                             << QStringList{"END", "", "", "", "", ""};
    QTest::newRow("free row") << 1 << QStringList{"", "5", "", "1", "", "", ""}
                              << QStringList{"", "", "", "", "", ""};
}

void TestProgramEntry::enteredRow() {
    QFETCH(int, numerator);
    QFETCH(QStringList, input);
    QFETCH(QStringList, row);
    // The scale is set only on Y, the axis the rows are entered for, with a denominator of 1.
    ParamValues state = defaultParamValues();
    state[Y][18] = numerator;
    state[Y][19] = 1;
    const ProgramInput in{input[0], input[1], input[2], input[3], input[4], input[5], input[6]};
    const ProgramRow expected{row[0], row[1], row[2], row[3], row[4], row[5]};
    QCOMPARE(EnteredProgramRow(state, Y, in), expected);
}

void TestProgramEntry::registerEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("reg");
    const int valid = RegisterEntry::Register;
    const int outside = RegisterEntry::OutOfRange;
    const int noNumber = RegisterEntry::NotANumber;
    // ParseRegisterEntry is given 63 as the last register; text is trimmed and rounded to the
    // nearest register, so 62.6 is 63 and -0.4 is 0.
    QTest::newRow("first") << "0" << valid << 0;
    QTest::newRow("last") << "63" << valid << 63;
    QTest::newRow("blanks around") << " 7 " << valid << 7;
    QTest::newRow("rounded up to the last") << "62.6" << valid << 63;
    QTest::newRow("minus a little is 0") << "-0.4" << valid << 0;
    // An out-of-range entry is flagged, but reg clamps to the nearer end, 63 or 0. Text that is
    // not a finite number leaves reg at -1.
    QTest::newRow("one past the last") << "64" << outside << 63;
    QTest::newRow("far past the last") << "1e12" << outside << 63;
    QTest::newRow("below the first") << "-1" << outside << 0;
    QTest::newRow("empty") << "" << noNumber << -1;
    QTest::newRow("blank") << "  " << noNumber << -1;
    QTest::newRow("letters") << "ab" << noNumber << -1;
    QTest::newRow("infinite") << "inf" << noNumber << -1;
}

void TestProgramEntry::registerEntry() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, reg);
    const RegisterEntry entry = ParseRegisterEntry(text, 63);
    QCOMPARE(int(entry.kind), kind);
    QCOMPARE(entry.reg, reg);
    // valid() holds only for the Register kind.
    QCOMPARE(entry.valid(), kind == RegisterEntry::Register);
}

QTEST_GUILESS_MAIN(TestProgramEntry)
#include "tst_program_entry.moc"

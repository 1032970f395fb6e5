// The check of an operator's entry in a parameter box, without any window:
// what is accepted, how it is shown, and which message refuses the rest.
#include <QCoreApplication>
#include <QtTest>

#include "link/ControllerState.h"
#include "parameters/ParamEntry.h"

using namespace kx4;

class TestParamEntry : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void positionsInUserUnits();
};

void TestParamEntry::entries_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("message");  // 0: accepted
    QTest::addColumn<QString>("shown");
    // Message 116 refuses text that is not a number, including a lone sign; 117 refuses a number
    // outside the row's range.
    QTest::newRow("letters") << 3 << "abc" << 116 << "";
    QTest::newRow("only a sign") << 3 << "-" << 116 << "";
    QTest::newRow("0 in Drive Speed 1") << 4 << "0" << 117 << "";
    QTest::newRow("8000.4 in Drive Speed 4") << 7 << "8000.4" << 0 << "8,000";
    // Fractions are rounded half to even before the range check, so 8000.5 becomes 8000 and is
    // accepted, while 8001 is refused.
    QTest::newRow("8000.5 rounds to even") << 7 << "8000.5" << 0 << "8,000";
    QTest::newRow("8001 in Drive Speed 4") << 7 << "8001" << 117 << "";
    // Surrounding spaces and thousands separators are accepted, and the shown text is regrouped
    // with commas.
    QTest::newRow("12,345 in Post Timer 1") << 8 << " 12,345 " << 0 << "12,345";
    QTest::newRow("70000 in Post Timer 1") << 8 << "70000" << 117 << "";
    QTest::newRow("501 in Speed Multiplier") << 0 << "501" << 117 << "";
    QTest::newRow("9,000,000 in Soft Ware Limit +") << 14 << "9,000,000" << 117 << "";
    QTest::newRow("-8,388,608 in Soft Ware Limit -") << 15 << "-8,388,608" << 0 << "-8,388,608";
}

void TestParamEntry::entries() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, message);
    QFETCH(QString, shown);
    const ParamValues state = defaultParamValues();
    const ParamEntry entry = CheckParamEntry(state, X, row, text);
    // An entry is accepted exactly when no message is given.
    QCOMPARE(entry.accepted, message == 0);
    QCOMPARE(entry.message, message);
    QCOMPARE(entry.shown, shown);
}

// Numerator 1, denominator 1000: the limit is 8,388,607,000 user units.
void TestParamEntry::positionsInUserUnits() {
    ParamValues state = defaultParamValues();
    state[Y][18] = 1;
    state[Y][19] = 1000;
    // Y's numerator 1 and denominator 1000 multiply the limit 8,388,607 by 1000; one more unit of
    // 1000, 8,388,608,000, is refused.
    QVERIFY(CheckParamEntry(state, Y, 14, "8,388,607,000").accepted);
    QCOMPARE(CheckParamEntry(state, Y, 14, "8,388,608,000").message, 117);
    QVERIFY(CheckParamEntry(state, X, 14, "8,388,607").accepted);  // X keeps 1000/1000
    // Changing the scale leaves the stored accepted text at the default 8,388,607.
    QCOMPARE(AcceptedParamText(state, Y, 14), QStringLiteral("8,388,607"));
    // The long position range is split onto two lines, while row 1 shows its range 1 - 8,000 on
    // one line.
    QCOMPARE(ParamRangeLabel(state, Y, 14), QStringLiteral("-8,388,608,000 - \n8,388,607,000"));
    QCOMPARE(ParamRangeLabel(state, Y, 1), QStringLiteral("1 - 8,000"));
}

QTEST_GUILESS_MAIN(TestParamEntry)
#include "tst_param_entry.moc"

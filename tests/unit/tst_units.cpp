/*
 * Tests the unit helpers against a parameter state whose X entries 18 and 19 hold a numerator and
 * a denominator. FormatUnits picks its decimals from their ratio and adds thousands commas, and
 * PulsesToUnits and UnitsToPulses convert between pulses and units. Decimal rounds as a decimal
 * number, GetParamData rounds a stored parameter to an int, and ParseNumber reads text with
 * commas.
 */
#include <QtTest>

#include "link/ControllerState.h"
#include "link/Units.h"

using namespace kx4;

namespace {

// Starts from the defaults, so only entries 18 and 19 of X differ between rows.
ParamValues withScale(double numerator, double denominator) {
    ParamValues state = defaultParamValues();
    state[X][18] = numerator;
    state[X][19] = denominator;
    return state;
}

}  // namespace

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void decimalsByRatio_data() {
        QTest::addColumn<double>("numerator");
        QTest::addColumn<double>("denominator");
        QTest::addColumn<double>("units");
        QTest::addColumn<QString>("text");
        // Each row of the pattern table at both of its boundaries.
        QTest::newRow("R=1 no decimals") << 1000.0 << 1000.0 << 1234.0 << "1,234";
        QTest::newRow("R<1 no decimals") << 1.0 << 1000.0 << 1234567.0 << "1,234,567";
        // With R = numerator / denominator, an R up to 1 gives no decimals and each further power
        // of ten adds one. 1001/1000 = 1.001 lies just above 1, so 1.25 shows one decimal, "1.3".
        QTest::newRow("R just above 1") << 1001.0 << 1000.0 << 1.25 << "1.3";
        QTest::newRow("R=10 one decimal") << 10.0 << 1.0 << 1234.5 << "1,234.5";
        // 1001/100 = 10.01 exceeds 10, which gives two decimals even for a whole 2.0.
        QTest::newRow("R just above 10") << 1001.0 << 100.0 << 2.0 << "2.00";
        QTest::newRow("R=100 two decimals") << 100.0 << 1.0 << 0.5 << "0.50";
        QTest::newRow("R just above 100") << 1001.0 << 10.0 << 1.0 << "1.000";
        QTest::newRow("R=1000 three decimals") << 1000.0 << 1.0 << 1.234 << "1.234";
        QTest::newRow("R just above 1000") << 1001.0 << 1.0 << 1.0 << "1.0000";
        QTest::newRow("R=10000 four decimals") << 10000.0 << 1.0 << -12345.6789 << "-12,345.6789";
        QTest::newRow("R just above 10000") << 10001.0 << 1.0 << 1.0 << "1.00000";
        // A ratio of 65535, far above 10000, still gives five decimals.
        QTest::newRow("R large five decimals") << 65535.0 << 1.0 << 0.00002 << "0.00002";
        // A zero denominator falls back to no decimals, so 12.7 is shown as "13".
        QTest::newRow("zero denominator") << 1000.0 << 0.0 << 12.7 << "13";
        QTest::newRow("negative keeps sign") << 1000.0 << 1000.0 << -1.0 << "-1";
    }
    void decimalsByRatio() {
        QFETCH(double, numerator);
        QFETCH(double, denominator);
        QFETCH(double, units);
        QFETCH(QString, text);
        const ParamValues state = withScale(numerator, denominator);
        QCOMPARE(FormatUnits(state, "X", units), text);
    }

    void pulsesToUnits_data() {
        QTest::addColumn<double>("numerator");
        QTest::addColumn<double>("denominator");
        QTest::addColumn<double>("pulses");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1000/1000") << 1000.0 << 1000.0 << 1234.0 << "1,234";
        // Pulses are scaled by the denominator over the numerator: 1234 × 1 / 1000 = 1.234, and a
        // ratio of 1000 gives three decimals.
        QTest::newRow("1000/1") << 1000.0 << 1.0 << 1234.0 << "1.234";
        QTest::newRow("minus one pulse") << 1000.0 << 1000.0 << -1.0 << "-1";
        // A zero numerator yields 0 units rather than a failure.
        QTest::newRow("zero numerator shows 0") << 0.0 << 1000.0 << 5000.0 << "0";
    }
    void pulsesToUnits() {
        QFETCH(double, numerator);
        QFETCH(double, denominator);
        QFETCH(double, pulses);
        QFETCH(QString, shown);
        const ParamValues state = withScale(numerator, denominator);
        QCOMPARE(FormatUnits(state, "X", PulsesToUnits(state, "X", pulses)), shown);
    }

    void unitsToPulsesIsDecimal_data() {
        QTest::addColumn<double>("numerator");
        QTest::addColumn<double>("denominator");
        QTest::addColumn<double>("units");
        QTest::addColumn<QString>("pulses");
        QTest::newRow("3/1 of 10") << 3.0 << 1.0 << 10.0 << "30";
        // As doubles, 0.1 times 3 is not exactly 0.3, yet the Decimal result prints as "0.3".
        QTest::newRow("3/1 of 0.1 is exactly 0.3") << 3.0 << 1.0 << 0.1 << "0.3";
        QTest::newRow("1000/1 of 1.0005") << 1000.0 << 1.0 << 1.0005 << "1000.5";
        // A zero denominator gives 0 pulses.
        QTest::newRow("zero denominator") << 1000.0 << 0.0 << 5.0 << "0";
        QTest::newRow("negative") << 1.0 << 1.0 << -250.0 << "-250";
    }
    void unitsToPulsesIsDecimal() {
        QFETCH(double, numerator);
        QFETCH(double, denominator);
        QFETCH(double, units);
        QFETCH(QString, pulses);
        const ParamValues state = withScale(numerator, denominator);
        QCOMPARE(UnitsToPulses(state, "X", units).toString(), pulses);
    }

    void decimalHalvesRoundAsDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<qint64>("halfAway");
        QTest::addColumn<qint64>("truncated");
        QTest::newRow("0.5") << 0.5 << qint64(0) << qint64(1) << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2) << qint64(2) << qint64(1);
        QTest::newRow("2.5") << 2.5 << qint64(2) << qint64(3) << qint64(2);
        // For -2.5, half-even goes to -2, half away from zero goes to -3, and truncation toward
        // zero gives -2.
        QTest::newRow("-2.5") << -2.5 << qint64(-2) << qint64(-3) << qint64(-2);
        // 1.0005 * 1000 is 1000.4999999999999 as a double, 1000.5 as a decimal.
        QTest::newRow("product 1000.5")
            << 1.0005 * 1000 << qint64(1000) << qint64(1001) << qint64(1000);
        // 0.3 * 3 lands just under 0.9 as a double, so both roundings give 1 while truncation
        // drops the fraction and gives 0.
        QTest::newRow("0.3 * 3") << 0.3 * 3 << qint64(1) << qint64(1) << qint64(0);
    }
    void decimalHalvesRoundAsDecimals() {
        QFETCH(double, value);
        QFETCH(qint64, halfEven);
        QFETCH(qint64, halfAway);
        QFETCH(qint64, truncated);
        const Decimal d = Decimal::fromDouble(value);
        QCOMPARE(d.roundedHalfEven(), halfEven);
        QCOMPARE(d.roundedHalfAwayFromZero(), halfAway);
        QCOMPARE(d.truncated(), truncated);
    }

    void getParamData_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("half to even down") << 5 << 2.5 << 2;
        QTest::newRow("half to even up") << 5 << 3.5 << 4;
        // 3e9 exceeds the int range, so GetParamData returns 0.
        QTest::newRow("too large") << 5 << 3e9 << 0;
        QTest::newRow("negative") << 14 << -100.4 << -100;
        // Numbers 0 and 20 lie outside 1 to 19 and give 0.
        QTest::newRow("number 0") << 0 << 5.0 << 0;
        QTest::newRow("number 20") << 20 << 5.0 << 0;
    }
    void getParamData() {
        QFETCH(int, number);
        QFETCH(double, value);
        QFETCH(int, result);
        ParamValues state = defaultParamValues();
        // The guard keeps rows 0 and 20 from writing into the state, so those rows only test what
        // GetParamData returns.
        if (number >= 1 && number <= 19) state[Y][number] = value;
        QCOMPARE(GetParamData(state, number, "Y"), result);
        // Any text other than "X" means Y.
        QCOMPARE(GetParamData(state, number, "Z"), result);
    }

    void parseNumberIgnoresSeparators() {
        bool ok = false;
        // Commas are ignored, so "1,000" reads as 1000.
        QCOMPARE(ParseNumber("1,000", &ok), 1000.0);
        QVERIFY(ok);
        // Surrounding blanks are accepted too, and ok reports success.
        QCOMPARE(ParseNumber(" -1,234.5 ", &ok), -1234.5);
        QVERIFY(ok);
        // A stray character such as the trailing "a" sets ok to false.
        ParseNumber("12a", &ok);
        QVERIFY(!ok);
    }
};

QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"

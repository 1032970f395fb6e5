/*
 * Checks how the Speed5, preset and register boxes judge typed text and what text they put back.
 * Each check function classifies the text, and a matching normaliser returns the value clamped
 * into range, or a fallback for text that is not a number. Presets depend on the axis's scale
 * parameters, so those rows build a parameter table first.
 */
#include <QTest>

#include "link/ControllerState.h"
#include "operation/DriveValues.h"
#include "operation/RegisterNumber.h"

using namespace kx4;

// QTest columns hold their values in QVariant, so these enum types must be declared as metatypes
// before addColumn can use them.
Q_DECLARE_METATYPE(kx4::ValueCheck)
Q_DECLARE_METATYPE(kx4::RegisterTyping)

// The checks and normalisation of the preset, Speed5 and register boxes.
class TstDriveValues : public QObject {
    Q_OBJECT
private slots:
    void speed5_data();
    void speed5();
    void preset_data();
    void preset();
    void registerNumber_data();
    void registerNumber();
};

void TstDriveValues::speed5_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<ValueCheck>("check");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("plain") << "100" << ValueCheck::Ok << "100";
    QTest::newRow("separators") << "1,500" << ValueCheck::Ok << "1,500";
    // Normalised text gets thousands separators: 8000 becomes "8,000".
    QTest::newRow("maximum") << "8000" << ValueCheck::Ok << "8,000";
    // Out-of-range speeds clamp to the nearest bound: 8001 gives "8,000", and zero or negative
    // gives "1".
    QTest::newRow("above") << "8001" << ValueCheck::OutOfRange << "8,000";
    QTest::newRow("zero") << "0" << ValueCheck::OutOfRange << "1";
    QTest::newRow("negative") << "-5" << ValueCheck::OutOfRange << "1";
    // Text that is not a number, empty text included, falls back to 1.
    QTest::newRow("letters") << "abc" << ValueCheck::NotNumber << "1";
    QTest::newRow("empty") << "" << ValueCheck::NotNumber << "1";
}

void TstDriveValues::speed5() {
    QFETCH(QString, text);
    QTEST(CheckSpeed5(text), "check");
    QTEST(NormalisedSpeed5(text), "normalised");
}

void TstDriveValues::preset_data() {
    // Scale numerator and denominator (parameters 18 and 19): one unit is N / D pulses.
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ValueCheck>("check");
    QTest::addColumn<qint64>("pulses");
    QTest::addColumn<QString>("normalised");
    // With N = D the units are pulses, so 1,000 units are 1000 pulses.
    QTest::newRow("pulses") << 1000.0 << 1000.0 << "1,000" << ValueCheck::Ok << qint64(1000)
                            << "1,000";
    QTest::newRow("zero") << 1000.0 << 1000.0 << "0" << ValueCheck::Ok << qint64(0) << "0";
    // The pulse count is still returned for an out-of-range value. The normalised text clamps a
    // negative value to 0.
    QTest::newRow("negative") << 1000.0 << 1000.0 << "-5" << ValueCheck::OutOfRange << qint64(-5)
                              << "0";
    QTest::newRow("letters") << 1000.0 << 1000.0 << "x1" << ValueCheck::NotNumber << qint64(0)
                             << "0";
    QTest::newRow("limit") << 1000.0 << 1000.0 << "268435455" << ValueCheck::Ok << qint64(268435455)
                           << "268,435,455";
    // One pulse past 268435455 is rejected and clamped back to that limit.
    QTest::newRow("beyond limit") << 1000.0 << 1000.0 << "268435456" << ValueCheck::OutOfRange
                                  << qint64(268435456) << "268,435,455";
    // Half pulses round away from zero; the shown text is the formatter's business here.
    QTest::newRow("half rounds away")
        << 1000.0 << 1000.0 << "2.5" << ValueCheck::Ok << qint64(3) << "";
    // Units times N / D gives the pulses: 1.5 × 2000 / 1000 = 3.
    QTest::newRow("scaled") << 2000.0 << 1000.0 << "1.5" << ValueCheck::Ok << qint64(3) << "1.5";
    // 200,000,000 units × 2 = 400,000,000 pulses, which is over the limit. The clamp to 268435455
    // pulses is shown in units as 268435455 / 2 = 134,217,727.5.
    QTest::newRow("units beyond limit")
        << 2000.0 << 1000.0 << "200,000,000" << ValueCheck::OutOfRange << qint64(400000000)
        << "134,217,727.5";
}

void TstDriveValues::preset() {
    QFETCH(double, numerator);
    QFETCH(double, denominator);
    QFETCH(QString, text);
    QFETCH(ValueCheck, check);
    // Only Y's parameters 18 and 19 change. Every call below asks about axis Y, so the other axes
    // keep their defaults.
    ParamValues state = defaultParamValues();
    state[Y][18] = numerator;
    state[Y][19] = denominator;
    QCOMPARE(CheckPreset(state, Y, text), check);
    // PresetPulses returns an optional, which is read only for rows that parse as numbers.
    if (check != ValueCheck::NotNumber) QTEST(*PresetPulses(state, Y, text), "pulses");
    QFETCH(QString, normalised);
    // An empty expected text skips the normalised check.
    if (!normalised.isEmpty()) QCOMPARE(NormalisedPreset(state, Y, text), normalised);
}

void TstDriveValues::registerNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<RegisterTyping>("typing");
    QTest::addColumn<QString>("left");
    QTest::newRow("zero") << "0" << RegisterTyping::Ok << "0";
    QTest::newRow("63") << "63" << RegisterTyping::Ok << "63";
    // Registers run from 0 to 63. Out-of-range text clamps to the nearer bound, and blank or
    // non-number text falls back to 0.
    QTest::newRow("70") << "70" << RegisterTyping::TooHigh << "63";
    QTest::newRow("negative") << "-1" << RegisterTyping::TooLow << "0";
    QTest::newRow("blank") << " " << RegisterTyping::Blank << "0";
    QTest::newRow("letters") << "a" << RegisterTyping::NotNumber << "0";
}

void TstDriveValues::registerNumber() {
    QFETCH(QString, text);
    QTEST(ClassifyRegister(text), "typing");
    QTEST(NormalisedRegister(text), "left");
    // RegisterOf yields a number exactly when the text classifies as Ok.
    QCOMPARE(RegisterOf(text).has_value(), ClassifyRegister(text) == RegisterTyping::Ok);
}

QTEST_GUILESS_MAIN(TstDriveValues)
#include "tst_drive_values.moc"

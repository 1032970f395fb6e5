// Register values of program rows, their decoding, and the round trip of valid rows.
#include <QtTest>

#include "link/ControllerState.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramValidation.h"

using namespace kx4;

namespace {

// kTwoAxis and kOneAxis only select the model given to ControllerState. The rows below show Both
// counting only on X of kTwoAxis.
const QString kTwoAxis = QStringLiteral("KX4S2AU");
const QString kOneAxis = QStringLiteral("KX4S1A");

ControllerState stateOf(const QString& model) {
    return ControllerState(model);
}

// Sets the same scale on X and Y: entry 18 takes the numerator and entry 19 the denominator. The
// encode test keeps the denominator at 1000, so a numerator of 3000 means 3 pulses per unit.
// validRowsComeBack passes a denominator of 1 instead.
ParamValues scaleOf(double numerator = 1000, double denominator = 1000) {
    ParamValues values = defaultParamValues();
    for (const int axis : {int(X), int(Y)}) {
        values[axis][18] = numerator;
        values[axis][19] = denominator;
    }
    return values;
}

// Command, Data, Speed, Timer, End P, Both; missing cells are empty.
ProgramRow rowOf(const QStringList& cells) {
    ProgramRow row;
    // QStringList::value gives an empty string past the end, so a short list leaves the later
    // fields empty. An empty list is the row a free register decodes to.
    for (int f = 0; f < ProgramRow::kFields; ++f) row.field(f) = cells.value(f);
    return row;
}

// Writes the register as exactly eight upper-case hex digits, e.g. 1000 becomes 000003E8. This is
// the form the data columns use and DecodeProgramRegister reads; the decode test rejects seven
// digits.
QString hex(quint32 value) {
    return QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

}  // namespace

class TestProgramEncoding : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void fieldDecoders();
    void validRowsComeBack_data();
    void validRowsComeBack();
};

void TestProgramEncoding::encode_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("numerator");  // over a denominator of 1000
    // The numerator defaults to 1000, one pulse per unit; only the scaled and rounding rows pass
    // another.
    const auto row = [](const char* name, const QString& model, int axis, const QStringList& cells,
                        const char* value, double numerator = 1000) {
        QTest::newRow(name) << model << axis << cells << QString::fromLatin1(value) << numerator;
    };
    // Free registers.
    row("empty command", kTwoAxis, X, {"", "5", "1"}, "FFFFFFFF");
    // A case change or an inner blank is not read as ABS, so the register stays free just like an
    // empty command.
    row("lower case", kTwoAxis, X, {"abs", "5", "1", "0", "0", "0"}, "FFFFFFFF");
    row("blank inside", kTwoAxis, X, {"A BS", "5", "1", "0", "0", "0"}, "FFFFFFFF");
    // Moves: flags in the code byte, pulses in bits 23-0.
    row("INC all clear", kTwoAxis, X, {"INC", "0", "1", "0", "0", "0"}, "00000000");
    // From these expectations the code byte holds ABS in bit 24, Speed minus 1 in bits 25-26,
    // Timer in bits 27-28, End P in bit 29 and Both in bit 30. ABS every flag is 0x01 + 0x06 +
    // 0x18 + 0x20 + 0x40 = 0x7F.
    row("ABS bit 24 alone", kTwoAxis, X, {"ABS", "0", "1", "0", "0", "0"}, "01000000");
    row("ABS every flag", kTwoAxis, X, {"ABS", "0", "4", "3", "1", "1"}, "7F000000");
    // Speed 3 puts 2 in bits 1-2 of the code byte (0x04) and Timer 2 puts 2 in bits 3-4 (0x10),
    // giving 0x14. Speed 2 timer 1 gives 0x02 + 0x08 = 0x0A.
    row("speed 3 timer 2", kTwoAxis, X, {"INC", "0", "3", "2", "0", "0"}, "14000000");
    row("speed 2 timer 1", kTwoAxis, X, {"INC", "0", "2", "1", "0", "0"}, "0A000000");
    // Both is dropped on Y and on the one-axis model, so 0x7F loses 0x40 and becomes 0x3F.
    row("Both ignored on Y", kTwoAxis, Y, {"ABS", "0", "4", "3", "1", "1"}, "3F000000");
    row("Both ignored on 1-axis", kOneAxis, X, {"ABS", "0", "4", "3", "1", "1"}, "3F000000");
    // Pulses are a 24-bit two's complement count: -1 is 0xFFFFFF, and the range runs from
    // -8,388,608 (0x800000) to 8,388,607 (0x7FFFFF). Digit grouping and surrounding blanks are
    // accepted.
    row("-1 pulse", kTwoAxis, X, {"INC", "-1", "1", "0", "0", "0"}, "00FFFFFF");
    row("lowest move", kTwoAxis, X, {"ABS", "-8,388,608", "1", "0", "0", "0"}, "01800000");
    row("highest move", kTwoAxis, X, {"ABS", "8,388,607", "1", "0", "0", "0"}, "017FFFFF");
    row("move data blanks", kTwoAxis, X, {"INC", "  1,000 ", "1", "0", "0", "0"}, "000003E8");
    // Data is in user units times numerator over 1000: 12.5 x 10000 / 1000 = 125 = 0x7D pulses.
    row("move in user units", kTwoAxis, X, {"ABS", "12.5", "1", "0", "0", "0"}, "0100007D", 10000);
    // Halves round to even: 0.5 x 3 = 1.5 and 2.5 x 1 = 2.5 both give 2, and -0.5 x 3 = -1.5 gives
    // -2, written 0xFFFFFE.
    row("half pulse to even up", kTwoAxis, X, {"INC", "0.5", "1", "0", "0", "0"}, "00000002", 3000);
    row("half pulse to even down", kTwoAxis, X, {"INC", "2.5", "1", "0", "0", "0"}, "00000002",
        1000);
    row("negative half pulse", kTwoAxis, Y, {"INC", "-0.5", "1", "0", "0"}, "00FFFFFE", 3000);
    // Move data that is not a number encodes as zero pulses rather than freeing the register.
    row("move data not a number", kTwoAxis, X, {"INC", "1x", "1", "0", "0", "0"}, "00000000");
    // Beyond 24 bits the count keeps to its field and never reaches the code byte.
    row("move above field", kTwoAxis, X, {"INC", "8388608", "1", "0", "0", "0"}, "007FFFFF");
    // Counts past the field clamp to its ends, 0x7FFFFF or 0x800000, even for 99999999999.
    row("move far above", kTwoAxis, X, {"INC", "99999999999", "1", "0", "0", "0"}, "007FFFFF");
    row("move below field", kTwoAxis, X, {"ABS", "-8388609", "1", "0", "0", "0"}, "01800000");
    // Homes.
    row("HOM End P and Both", kTwoAxis, X, {"HOM", "", "", "", "1", "1"}, "F1000000");
    row("HOM Both only", kTwoAxis, X, {"HOM", "", "", "", "0", "1"}, "D1000000");
    row("HOM End P only", kTwoAxis, X, {"HOM", "", "", "", "1", "0"}, "E1000000");
    // As for moves, Both counts only on X of the two-axis model: 0xD1 falls back to 0xC1 on Y.
    row("HOM Both ignored on Y", kTwoAxis, Y, {"HOM", "", "", "", "0", "1"}, "C1000000");
    row("HOM Both ignored on 1-axis", kOneAxis, X, {"HOM", "", "", "", "1", "1"}, "E1000000");
    // Pairs.
    row("IJP 2-17", kTwoAxis, X, {"IJP", "2-17"}, "C2020011");
    // OUT sets bit 23 for the state after the dash, so output 10 with state 1 gives 0x80 | 0x0A =
    // 0x8A.
    row("OUT 10-1", kTwoAxis, X, {"OUT", "10-1"}, "C38A0000");
    row("OTP 0-500", kTwoAxis, X, {"OTP", "0-500"}, "C40001F4");
    // Without a dash both numbers read as zero, leaving only the command byte.
    row("IJP without dash", kTwoAxis, X, {"IJP", "2"}, "C2000000");
    row("OUT without dash", kTwoAxis, X, {"OUT", "1"}, "C3000000");
    row("OTP without dash", kTwoAxis, X, {"OTP", "500"}, "C4000000");
    row("pair not numbers", kTwoAxis, X, {"IJP", "a-b"}, "C2000000");
    // Each number clamps within its own field: IJP turns 300 into 0xFF and 70000 into 0xFFFF, and
    // OTP turns 65536 into 0xFFFF. Nothing spills into the command byte.
    row("IJP beyond its fields", kTwoAxis, X, {"IJP", "300-70000"}, "C2FFFFFF");
    row("OUT beyond its fields", kTwoAxis, X, {"OUT", "200-5"}, "C3FF0000");
    row("OTP beyond its fields", kTwoAxis, X, {"OTP", "1-65536"}, "C401FFFF");
    // Single numbers.
    row("REP 3", kTwoAxis, X, {"REP", "3"}, "C6030000");
    row("TIM 1,500", kTwoAxis, X, {"TIM", "1,500"}, "C80005DC");
    row("JMP 63", kTwoAxis, X, {"JMP", "63"}, "C500003F");
    // Single numbers also round halves to even: 2.5 gives 2 and 3.5 gives 4.
    row("JMP half to even down", kTwoAxis, X, {"JMP", "2.5"}, "C5000002");
    row("JMP half to even up", kTwoAxis, X, {"JMP", "3.5"}, "C5000004");
    // Out-of-field values clamp: REP to 0..255 with a negative count becoming 0, and TIM and JMP
    // to 0xFFFF. Text that is not a number gives 0.
    row("REP above 255", kTwoAxis, X, {"REP", "256"}, "C6FF0000");
    row("REP negative", kTwoAxis, X, {"REP", "-1"}, "C6000000");
    row("TIM above 65535", kTwoAxis, X, {"TIM", "65536"}, "C800FFFF");
    row("JMP above 16 bits", kTwoAxis, X, {"JMP", "70000"}, "C500FFFF");
    row("TIM not a number", kTwoAxis, X, {"TIM", "soon"}, "C8000000");
    // Commands without data ignore any cells given: NOP is 0xC0 and RPE 0xC7 with zero bits below,
    // and END is 0xDF.
    row("NOP", kTwoAxis, X, {"NOP", "7", "2"}, "C0000000");
    row("RPE", kTwoAxis, Y, {"RPE"}, "C7000000");
    row("END", kOneAxis, X, {"END"}, "DF000000");
}

void TestProgramEncoding::encode() {
    QFETCH(QString, model);
    QFETCH(int, axis);
    QFETCH(QStringList, cells);
    QFETCH(QString, value);
    QFETCH(double, numerator);
    // scaleOf keeps its default denominator of 1000 here, matching the numerator column.
    QCOMPARE(hex(EncodeProgramCells(stateOf(model), scaleOf(numerator), axis, rowOf(cells))),
             value);
}

void TestProgramEncoding::decode_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("fields");
    // Values that name no known command decode to the empty row. This covers a free register, code
    // byte 0xC9, a byte with bits 7 and 0 set, a non-hex digit or a text shorter than eight
    // digits.
    QTest::newRow("free") << "FFFFFFFF" << QStringList{};
    QTest::newRow("C9 names nothing") << "C9000000" << QStringList{};
    QTest::newRow("bit 7 and bit 0") << "81000000" << QStringList{};
    QTest::newRow("not hexadecimal") << "C50000G3" << QStringList{};
    QTest::newRow("seven digits") << "C50003F" << QStringList{};
    QTest::newRow("INC all clear") << "00000000" << QStringList{"INC", "0", "1", "0", "0", "0"};
    QTest::newRow("ABS every flag") << "7F000000" << QStringList{"ABS", "0", "4", "3", "1", "1"};
    // Decoding sign-extends the 24-bit count: 0xFFFFFF is -1 and 0x800000 is -8,388,608. Code byte
    // 0x0A gives speed 2 and timer 1.
    QTest::newRow("-1 pulse") << "01FFFFFF" << QStringList{"ABS", "-1", "1", "0", "0", "0"};
    QTest::newRow("lowest move") << "00800000"
                                 << QStringList{"INC", "-8388608", "1", "0", "0", "0"};
    QTest::newRow("highest move") << "0A7FFFFF"
                                  << QStringList{"INC", "8388607", "2", "1", "0", "0"};
    // A home decodes with empty Data, Speed and Timer, and with End P and Both as 0 or 1 text.
    QTest::newRow("HOM") << "C1000000" << QStringList{"HOM", "", "", "", "0", "0"};
    QTest::newRow("HOM Both") << "D1000000" << QStringList{"HOM", "", "", "", "0", "1"};
    QTest::newRow("HOM End P") << "E1000000" << QStringList{"HOM", "", "", "", "1", "0"};
    QTest::newRow("HOM both flags") << "F1000000" << QStringList{"HOM", "", "", "", "1", "1"};
    QTest::newRow("IJP") << "C2020011" << QStringList{"IJP", "2-17"};
    QTest::newRow("OUT") << "C38A0000" << QStringList{"OUT", "10-1"};
    QTest::newRow("OTP") << "C40001F4" << QStringList{"OTP", "0-500"};
    QTest::newRow("JMP") << "C500003F" << QStringList{"JMP", "63"};
    QTest::newRow("REP") << "C6030000" << QStringList{"REP", "3"};
    QTest::newRow("RPE") << "C7000000" << QStringList{"RPE"};
    // TIM comes back with digit grouping, 1500 as 1,500.
    QTest::newRow("TIM grouped") << "C80005DC" << QStringList{"TIM", "1,500"};
    // Commands without data decode to a one-cell row; rowOf fills the remaining cells empty for
    // the comparison.
    QTest::newRow("NOP") << "C0000000" << QStringList{"NOP"};
    QTest::newRow("END") << "DF000000" << QStringList{"END"};
}

void TestProgramEncoding::decode() {
    QFETCH(QString, value);
    QFETCH(QStringList, fields);
    // rowOf pads the expected list, so an empty list stands for the all-empty row a rejected value
    // decodes to.
    QCOMPARE(DecodeProgramRegister(value), rowOf(fields));
}

void TestProgramEncoding::fieldDecoders() {
    // Each kind reads its own digits and ignores the others.
    QCOMPARE(DecodeField(FieldKind::Register, 0xC2FFFF7Fu), 0x3F);
    QCOMPARE(DecodeField(FieldKind::Number, 0xC3CA0000u), 10);
    QCOMPARE(DecodeField(FieldKind::OutputState, 0xC38A0000u), 1);
    QCOMPARE(DecodeField(FieldKind::OutputState, 0xC37F0000u), 0);
    QCOMPARE(DecodeField(FieldKind::Value16, 0xC4FFFFFFu), 65535);
    QCOMPARE(DecodeField(FieldKind::RepeatCount, 0xC6FF0000u), 255);
    // DecodeMoveData ignores the code byte and sign-extends bit 23: 0x800000 is -8,388,608 under
    // 0x01, and 0x7FFFFF stays 8,388,607 under 0x7F.
    QCOMPARE(DecodeMoveData(0x01800000u), -8388608);
    QCOMPARE(DecodeMoveData(0x7F7FFFFFu), 8388607);
    // 0x55 is 0101 0101: bits 1-2 hold 2 so speed 3, bits 3-4 hold 2 so timer 2, bit 5 is clear so
    // End P 0, and bit 6 is set so Both 1.
    const MoveFlags flags = DecodeMoveFlags(0x55000000u);
    QCOMPARE((QList<int>{flags.speed, flags.timer, flags.endP, flags.both}),
             (QList<int>{3, 2, 0, 1}));
    // For move bytes bit 24 alone picks ABS or INC, whatever the rest holds; code byte 0xFF names
    // no command.
    QCOMPARE(DecodeCommand(0x7F123456u), QStringLiteral("ABS"));
    QCOMPARE(DecodeCommand(0x7E123456u), QStringLiteral("INC"));
    QCOMPARE(DecodeCommand(0xFFFFFFFEu), QString());
}

// A row that passes the checks comes back from its register as the same cells,
// the move through the axis's scale and JMP and REP without digit grouping.
void TestProgramEncoding::validRowsComeBack_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("back");
    const auto row = [](const QByteArray& name, const QString& model, int axis, double numerator,
                        const QStringList& cells, const QStringList& back) {
        // An empty back list means the row must come back exactly as entered.
        QTest::newRow(name.constData())
            << model << axis << numerator << cells << (back.isEmpty() ? cells : back);
    };
    // Each row runs on both models; on the one-axis model Both is left empty, since that model has
    // no such cell.
    for (const QString& model : {kTwoAxis, kOneAxis}) {
        const bool two = model == kTwoAxis;
        const QByteArray m = two ? "2-axis " : "1-axis ";
        // The row name owns its bytes until the row is made.
        const auto name = [&](const char* what) { return m + what; };
        const QString both = two ? QStringLiteral("1") : QString();
        row(name("ABS X"), model, X, 1, {"ABS", "-1,234", "4", "3", "1", both}, {});
        // With 10 pulses per unit, 838,860.7 units is 8,388,607 pulses, the top of the 24-bit
        // field, and its one decimal survives the trip.
        row(name("INC X scaled"), model, X, 10, {"INC", "838,860.7", "2", "0", "0", two ? "0" : ""},
            {});
        row(name("INC lowest"), model, X, 1, {"INC", "-8,388,608", "1", "1", "0", both}, {});
        row(name("HOM X"), model, X, 1, {"HOM", "", "", "", "1", both}, {});
        row(name("IJP"), model, X, 1, {"IJP", "20-63"}, {});
        row(name("OUT"), model, X, 1, {"OUT", "0-1"}, {});
        row(name("OTP"), model, X, 1, {"OTP", "0-65535"}, {});
        row(name("JMP 0"), model, X, 1, {"JMP", "0"}, {});
        row(name("REP"), model, X, 1, {"REP", "255"}, {});
        row(name("TIM"), model, X, 1, {"TIM", "65,535"}, {});
        row(name("NOP"), model, X, 1, {"NOP"}, {});
        row(name("RPE"), model, X, 1, {"RPE"}, {});
        row(name("END"), model, X, 1, {"END"}, {});
        row(name("free"), model, X, 1, {}, {});
    }
    // 100 pulses per unit make -0.01 units exactly -1 pulse; Both is left out for Y, where
    // encoding ignores it.
    row("2-axis ABS Y", kTwoAxis, Y, 100, {"ABS", "-0.01", "3", "2", "1"}, {});
    row("2-axis HOM Y", kTwoAxis, Y, 1, {"HOM", "", "", "", "0"}, {});
    row("2-axis IJP on 13", kTwoAxis, Y, 1, {"IJP", "13-5"}, {});
    row("2-axis OUT 10", kTwoAxis, X, 1, {"OUT", "10-1"}, {});
    // OTP comes back without grouping in its second number, so the expected text differs from the
    // entered one.
    row("2-axis OTP 10", kTwoAxis, Y, 1, {"OTP", "10-1,234"}, {"OTP", "10-1234"});
    row("JMP without grouping", kTwoAxis, X, 1, {"JMP", "63"}, {});
}

void TestProgramEncoding::validRowsComeBack() {
    QFETCH(QString, model);
    QFETCH(int, axis);
    QFETCH(double, numerator);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, back);
    const ControllerState state = stateOf(model);
    // The denominator is 1 here, so the numerator is the number of pulses per unit.
    const ParamValues values = scaleOf(numerator, 1);
    const ProgramRow original = rowOf(cells);
    ProgramInput input{original.command, original.data, {},           original.speed,
                       original.timer,   original.endP, original.both};
    // CheckInput takes a pair as two numbers, so a pair command's data is split at the dash into
    // data and sub data; every pair row above has a dash.
    const int dash = original.data.indexOf(QLatin1Char('-'));
    if (FindProgramCommand(original.command) && FindProgramCommand(original.command)->pairData()) {
        input.data = original.data.left(dash);
        input.subData = original.data.mid(dash + 1);
    }
    CheckFailures failures;
    // The row must pass the checks before its round trip means anything; on failure the first
    // failure code is printed.
    QVERIFY2(CheckInput(state, values, axis, input, &failures),
             qPrintable(QString::number(failures.value(0))));

    // The register goes to hex text and back through DecodeProgramRegister, then UploadedRowCells
    // applies the same scale to turn pulses back into user units.
    const quint32 value = EncodeProgramCells(state, values, axis, original);
    const ProgramRow cellsBack = UploadedRowCells(values, axis, DecodeProgramRegister(hex(value)));
    const ProgramRow expected = rowOf(back);
    // The table keeps the cells the axis has on this model.
    for (int f = 0; f < ProgramFieldCount(axis, state.is2Axis()); ++f)
        QCOMPARE(cellsBack.field(f), expected.field(f));
}

QTEST_GUILESS_MAIN(TestProgramEncoding)
#include "tst_program_encoding.moc"

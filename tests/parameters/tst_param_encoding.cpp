// The register map and the value encodings of the parameter area.
#include <QtTest>

#include "link/RegisterCommands.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamMap.h"
#include "parameters/ParamRegisters.h"

using namespace kx4;

namespace {

// Gives each mode and home choice the defaultItem its table names, so the "mode defaults" and
// "home defaults" rows check what the factory choices pack to.
ParamChoices defaults() {
    ParamChoices c;
    for (int i = 0; i < kModeCount; ++i) c.mode[i] = ModeTable()[i].defaultItem;
    for (int i = 0; i < kHomeCount; ++i) c.home[i] = HomeTable()[i].defaultItem;
    return c;
}

// Register texts of one axis, all "00000000" but the given row.
std::array<QString, kParamBlockCount> rowsWith(int row, const QString& data) {
    std::array<QString, kParamBlockCount> rows;
    rows.fill(QStringLiteral("00000000"));
    // Only this row carries data, so a parameter read from any other row sees zeros.
    rows[row] = data;
    return rows;
}

}  // namespace

class TestParamEncoding : public QObject {
    Q_OBJECT
private slots:
    void writeLineOfEachParameter_data();
    void writeLineOfEachParameter();
    void registerCommandEdgeCases_data();
    void registerCommandEdgeCases();
    void downloadOrder();
    void packing_data();
    void packing();
    void unpackingIgnoresUnusedBits();
    void uploadedParameters_data();
    void uploadedParameters();
    void writtenValueFitsItsRegister_data();
    void writtenValueFitsItsRegister();
};

// The register of every parameter, seen as the line that writes 5 to it on X.
void TestParamEncoding::writeLineOfEachParameter_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");
    // Parameter n is checked against lines[n-1]. The 16-bit registers take IHS with four hex
    // digits and use the register number as address (230 is E6). The 32-bit ones take IXS with
    // eight digits at half the register number (244 / 2 = 122 = 7A).
    const char* lines[] = {
        "IHS XE6,0005",     "IHS XE8,0005", "IHS XE9,0005", "IHS XEA,0005",     "IHS XEB,0005",
        "IHS XEC,0005",     "IHS XED,0005", "IHS XEE,0005", "IHS XF8,0005",     "IHS XF9,0005",
        "IHS XFA,0005",     "IHS XF0,0005", "IHS XEF,0005", "IXS X79,00000005", "IXS X7A,00000005",
        "IXS X7B,00000005", "IHS XFB,0005", "IHS XFC,0005", "IHS XFE,0005"};
    for (int n = 1; n <= kParamCount; ++n)
        QTest::addRow("parameter %d", n) << n << QString::fromLatin1(lines[n - 1]);
}

void TestParamEncoding::writeLineOfEachParameter() {
    QFETCH(int, number);
    QFETCH(QString, line);
    QCOMPARE(WriteParamRegisterCommand(QStringLiteral("X"), ParamRegister(number), 5), line);
}

void TestParamEncoding::registerCommandEdgeCases_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("line");
    // Addresses are upper-case hexadecimal with no leading zeros: 127 is 7F and 0 stays 0.
    QTest::newRow("read 127 of Y") << ReadRegisterCommand("Y", 127) << "IXR Y7F";
    QTest::newRow("read program 0") << ReadRegisterCommand("X", 0) << "IXR X0";
    QTest::newRow("param 244 whole")
        << WriteParamRegisterCommand("X", 244, 5) << "IXS X7A,00000005";
    // 70000 is 0x11170, and the 16-bit register keeps its low half, 0x1170.
    QTest::newRow("param 230 low 16 bits")
        << WriteParamRegisterCommand("Y", 230, 70000) << "IHS YE6,1170";
    QTest::newRow("32-bit -1") << WriteRegister32Command("X", 0, -1) << "IXS X0,FFFFFFFF";
    // -100 goes out as its 32-bit two's complement, 0x100000000 - 100 = 0xFFFFFF9C, at address 246
    // / 2 = 123 = 7B.
    QTest::newRow("negative position")
        << WriteParamRegisterCommand("Y", 246, -100) << "IXS Y7B,FFFFFF9C";
    // The data is what follows the comma, trimmed; with no comma the trimmed reply itself comes
    // back.
    QTest::newRow("reply data") << RegisterReplyData(" IXR X72, 0000201F ") << "0000201F";
    QTest::newRow("reply without comma") << RegisterReplyData(" IXR ") << "IXR";
}

void TestParamEncoding::registerCommandEdgeCases() {
    QFETCH(QString, built);
    QFETCH(QString, line);
    QCOMPARE(built, line);
}

void TestParamEncoding::downloadOrder() {
    const std::vector<int> expected = {228, 230, 232, 233, 234, 235, 236, 237, 238, 239, 240,
                                       241, 242, 244, 246, 248, 249, 250, 251, 252, 254};
    // The register numbers of a download, in the order they are sent; 242, 244 and 246 are the
    // 32-bit ones of the write-line table above.
    QCOMPARE(ParamDownloadOrder(), expected);
}

void TestParamEncoding::packing_data() {
    QTest::addColumn<int>("reg16");
    QTest::addColumn<ParamChoices>("choices");
    QTest::addColumn<int>("packed");

    ParamChoices allHigh{};
    allHigh.mode.fill(1);
    // home[13] to home[15] are packed into the mode register, not the home register; with them
    // set, 0xFF3F leaves only bits 6 and 7 clear.
    allHigh.home[13] = allHigh.home[14] = allHigh.home[15] = 1;
    QTest::newRow("mode all items 1, levels high") << kModeRegister << allHigh << 0xFF3F;

    ParamChoices dcc{};
    // home[12] is a three-bit field at bits 13-15 of the home register: 7 sets all three, giving
    // 0xE000.
    dcc.home[12] = 7;
    QTest::newRow("DCC width 20000") << kHomeRegister << dcc << 0xE000;

    ParamChoices z{};
    z.home[15] = 1;
    // home[15] alone sets bit 10 of the mode register and nothing in the home register.
    QTest::newRow("Z level lives in mode") << kModeRegister << z << 0x0400;
    QTest::newRow("Z level not in home") << kHomeRegister << z << 0;

    QTest::newRow("mode defaults") << kModeRegister << defaults() << 0x2000;
    QTest::newRow("home defaults") << kHomeRegister << defaults() << 0x010A;

    ParamChoices homeAll{};
    // home[0] to home[11] fill bits 0-8 and then 10-12, so 0x1FF plus 0x1C00 gives 0x1DFF with bit
    // 9 clear.
    for (int i = 0; i <= 11; ++i) homeAll.home[i] = 1;
    QTest::newRow("home switches skip bit 9") << kHomeRegister << homeAll << 0x1DFF;

    ParamChoices bad{};
    // An item of -1 contributes no bit.
    bad.mode.fill(-1);
    bad.home[12] = 9;  // only its three bits count
    QTest::newRow("no selection packs 0") << kModeRegister << bad << 0;
    // 9 is binary 1001; cut to three bits it is 1, which lands at bit 13 as 0x2000.
    QTest::newRow("item beyond its bits") << kHomeRegister << bad << 0x2000;
}

void TestParamEncoding::packing() {
    QFETCH(int, reg16);
    QFETCH(ParamChoices, choices);
    QFETCH(int, packed);
    QCOMPARE(int(PackChoiceRegister(reg16, choices)), packed);
}

void TestParamEncoding::unpackingIgnoresUnusedBits() {
    ParamChoices c{};
    UnpackChoiceRegister(kModeRegister, 0xFFFF, c);
    UnpackChoiceRegister(kHomeRegister, 0xFFFF, c);
    // Unpacking every bit and packing again keeps only the bits that hold a choice: bits 6 and 7
    // drop from the mode register, and bit 9 from the home register (0xFDFF).
    QCOMPARE(int(PackChoiceRegister(kModeRegister, c)), 0xFF3F);
    QCOMPARE(int(PackChoiceRegister(kHomeRegister, c)), 0xFDFF);
    // The three-bit field reads back as 7, its largest value.
    QCOMPARE(c.home[12], 7);

    ParamChoices onlyUnused{};
    onlyUnused.mode.fill(1);
    // Unpacking overwrites every mode item, so items set to 1 beforehand all read 0 when only bits
    // 6 and 7 are set.
    UnpackChoiceRegister(kModeRegister, 0x00C0, onlyUnused);
    for (int item : onlyUnused.mode) QCOMPARE(item, 0);
}

void TestParamEncoding::uploadedParameters_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("value");
    // Parameter 14 is a signed 24-bit field: 0x800000 sign-extends to -8388608. The top byte is
    // dropped, so FF7FFFFF reads as 0x7FFFFF.
    QTest::newRow("offset 800000 is most negative") << 14 << 7 << "00800000" << -8388608;
    QTest::newRow("offset bits 24-31 ignored") << 14 << 7 << "FF7FFFFF" << 8388607;
    QTest::newRow("limit - of -100") << 16 << 9 << "FFFFFF9C" << -100;
    // 0x201 cut to 9 bits is 1.
    QTest::newRow("multiplier keeps 9 bits") << 1 << 1 << "00000201" << 1;
    QTest::newRow("multiplier ignores high half") << 1 << 1 << "FFFF0005" << 5;
    // Parameters 2 and 3 share row 2, one per 16-bit half, and each is cut to 13 bits: 0xFFFF
    // gives 0x1FFF and 0xE001 gives 1.
    QTest::newRow("accel low half 13 bits") << 2 << 2 << "0000FFFF" << 0x1FFF;
    QTest::newRow("decel high half 13 bits") << 3 << 2 << "E0010000" << 1;
    // Row 5 holds two parameters: 13 in the high half (0x03E8 = 1000) and 8 in the low half
    // (0x1F40 = 8000).
    QTest::newRow("high speed above low speed") << 13 << 5 << "03E80014" << 1000;
    QTest::newRow("drive speed 4 low half") << 8 << 5 << "03E81F40" << 8000;
    QTest::newRow("low speed at 240") << 12 << 6 << "010A0014" << 20;
    // The high half is read unsigned, so FFFF stays 65535 and does not become -1.
    QTest::newRow("timer 2 unsigned 16") << 10 << 10 << "FFFF0001" << 65535;
    QTest::newRow("end pulse high half") << 17 << 11 << "00640000" << 100;
    // Only the low half 0x03E8 counts; read whole, 0x000103E8 would be 66536.
    QTest::newRow("numerator") << 18 << 12 << "000103E8" << 1000;
    QTest::newRow("denominator lower case") << 19 << 13 << "000003e8" << 1000;
}

void TestParamEncoding::uploadedParameters() {
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(QString, data);
    QFETCH(int, value);
    // Every other row is "00000000", so the value comes from the given row alone.
    const auto got = UploadedParam(rowsWith(row, data), number);
    QVERIFY(got.has_value());
    QCOMPARE(*got, value);
    // Register data that is not 8 hexadecimal digits is no value.
    for (const char* bad : {"0000201", "00000201 ", "0000020G", ""})
        QVERIFY(!UploadedParam(rowsWith(row, QString::fromLatin1(bad)), number).has_value());
}

void TestParamEncoding::writtenValueFitsItsRegister_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<uint>("bits");
    // A negative position is sign-extended to all 32 bits: -100 is 0xFFFFFF9C.
    QTest::newRow("position -100") << int(ParamField::Signed24) << qint64(-100) << 0xFFFFFF9Cu;
    QTest::newRow("position max") << int(ParamField::Signed24) << qint64(8388607) << 0x007FFFFFu;
    // Bits above the 24th are dropped, so 0x1000005 keeps only 5.
    QTest::newRow("position beyond 24 bits")
        << int(ParamField::Signed24) << qint64(0x1000005) << 5u;
    // A 16-bit register is written with its lowest 16 bits, whatever the field keeps.
    QTest::newRow("speed beyond 13 bits") << int(ParamField::Bits13) << qint64(9000) << 9000u;
    QTest::newRow("multiplier beyond 9 bits") << int(ParamField::Bits9) << qint64(513) << 513u;
    // 0x12345 loses its top bits and becomes 0x2345; 70000 below becomes 70000 - 65536 = 4464.
    QTest::newRow("speed beyond 16 bits") << int(ParamField::Bits13) << qint64(0x12345) << 0x2345u;
    QTest::newRow("timer beyond 16 bits") << int(ParamField::Bits16) << qint64(70000) << 4464u;
}

void TestParamEncoding::writtenValueFitsItsRegister() {
    QFETCH(int, field);
    QFETCH(qint64, value);
    QFETCH(uint, bits);
    QCOMPARE(EncodeParamField(ParamField(field), value), quint32(bits));
}

QTEST_GUILESS_MAIN(TestParamEncoding)
#include "tst_param_encoding.moc"

// Register storage of the controller model: the 16-bit registers are the
// halves of the 32-bit ones, and the parameter block starts at its defaults.

#include <QtTest>

#include "RegisterFile.h"
#include "SimScript.h"

using kx4sim::RegisterFile;
using kx4sim::SimController;
using kx4sim::SimModel;

// Each slot pair is a Qt data-driven test: the _data function adds named rows of columns, and the
// slot of the same name runs once per row and reads its columns with QFETCH.
class TestSimRegisters : public QObject {
    Q_OBJECT
private slots:
    void halvesOf32BitRegisters_data();
    void halvesOf32BitRegisters();
    void halfWriteKeepsOtherHalf_data();
    void halfWriteKeepsOtherHalf();
    void parameterDefaults_data();
    void parameterDefaults();
    void registerCommands_data();
    void registerCommands();
};

void TestSimRegisters::halvesOf32BitRegisters_data() {
    QTest::addColumn<int>("reg32");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint16>("low");
    QTest::addColumn<quint16>("high");
    QTest::newRow("program 0") << 0 << 0xC5000005u << quint16(0x0005) << quint16(0xC500);
    QTest::newRow("mode 114") << 114 << 0x00002000u << quint16(0x2000) << quint16(0x0000);
    QTest::newRow("speeds 119") << 119 << 0x03E81F40u << quint16(0x1F40) << quint16(0x03E8);
    QTest::newRow("last 127") << 127 << 0xFFFF0001u << quint16(0x0001) << quint16(0xFFFF);
}

// 32-bit register n is made of 16-bit registers 2n (low half) and 2n+1 (high half). For example,
// writing 0x03E81F40 to register 119 reads back 0x1F40 at 238 and 0x03E8 at 239.
void TestSimRegisters::halvesOf32BitRegisters() {
    QFETCH(int, reg32);
    QFETCH(quint32, value);
    QFETCH(quint16, low);
    QFETCH(quint16, high);
    RegisterFile regs;
    regs.write32(reg32, value);
    QCOMPARE(regs.read16(2 * reg32), low);
    QCOMPARE(regs.read16(2 * reg32 + 1), high);
}

void TestSimRegisters::halfWriteKeepsOtherHalf_data() {
    QTest::addColumn<int>("reg16");
    QTest::addColumn<quint16>("value");
    QTest::addColumn<quint32>("whole");
    // Register 116 holds 400 (0190) in both halves at start.
    QTest::newRow("low half 232") << 232 << quint16(0x1234) << 0x01901234u;
    QTest::newRow("high half 233") << 233 << quint16(0xABCD) << 0xABCD0190u;
}

// 16-bit register 232 is the low half of 32-bit register 116. Writing 0x1234 there keeps the
// default 0x0190 in the high half, so the whole register reads 0x01901234.
void TestSimRegisters::halfWriteKeepsOtherHalf() {
    QFETCH(int, reg16);
    QFETCH(quint16, value);
    QFETCH(quint32, whole);
    RegisterFile regs;
    regs.write16(reg16, value);
    // Integer division sends both 232 and 233 to register 116, so each row reads back the register
    // that holds the half it wrote.
    QCOMPARE(regs.read32(reg16 / 2), whole);
}

void TestSimRegisters::parameterDefaults_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    // Register numbers in commands are hexadecimal: X72 is 0x72 = 114, up to X7F = 127, matching
    // the decimal numbers in the row names.
    QTest::newRow("114 mode") << "IXR X72"
                              << "IXR X72,00002000";
    QTest::newRow("115 multiplier") << "IXR X73"
                                    << "IXR X73,0000000A";
    QTest::newRow("116 accel decel") << "IXR X74"
                                     << "IXR X74,01900190";
    QTest::newRow("117 start, speed 1") << "IXR X75"
                                        << "IXR X75,000A0032";
    QTest::newRow("118 speed 2, 3") << "IXR X76"
                                    << "IXR X76,03E80064";
    QTest::newRow("119 speed 4, home high") << "IXR X77"
                                            << "IXR X77,03E81F40";
    QTest::newRow("120 home low, home reg") << "IXR X78"
                                            << "IXR X78,010A0014";
    QTest::newRow("121 offset") << "IXR X79"
                                << "IXR X79,00000064";
    QTest::newRow("122 soft limit +") << "IXR X7A"
                                      << "IXR X7A,007FFFFF";
    QTest::newRow("123 soft limit -") << "IXR X7B"
                                      << "IXR X7B,FF800000";
    QTest::newRow("124 post timers 1, 2") << "IXR X7C"
                                          << "IXR X7C,0064000A";
    QTest::newRow("125 timer 3, end pulse") << "IXR X7D"
                                            << "IXR X7D,006403E8";
    QTest::newRow("126 numerator") << "IXR X7E"
                                   << "IXR X7E,000003E8";
    // This row reads the Y axis, so the second axis of the two-axis model is also checked for its
    // default.
    QTest::newRow("127 denominator Y") << "IXR Y7F"
                                       << "IXR Y7F,000003E8";
    // 0x3F = 63 is the last program register read by these tests, and a free one reads as all
    // ones.
    QTest::newRow("program register free") << "IXR Y3F"
                                           << "IXR Y3F,FFFFFFFF";
}

void TestSimRegisters::parameterDefaults() {
    QFETCH(QString, command);
    QFETCH(QString, reply);
    SimController controller(SimModel::KX4S2AU);
    QCOMPARE(controller.handle(command).value_or("<none>"), reply);
}

void TestSimRegisters::registerCommands_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("script");
    const int twoAxis = int(SimModel::KX4S2AU);
    // Script lines have the form "command => expected reply". YE6 and YE7 (230 and 231) are the
    // halves of Y register 0x73, giving 0x00011170. X73 keeps its default 0x0000000A, so the two
    // axes hold separate registers.
    QTest::newRow("16-bit write shows in 32-bit read")
        << twoAxis
        << QStringList{"IHS YE6,1170 => IHS YE6,1170", "IHS YE7,0001 => IHS YE7,0001",
                       "IXR Y73 => IXR Y73,00011170", "IXR X73 => IXR X73,0000000A"};
    // X79 is register 121, and its halves are 16-bit registers 0xF2 and 0xF3 (242 and 243), which
    // read FF9C and FFFF.
    QTest::newRow("32-bit write shows in 16-bit reads")
        << twoAxis
        << QStringList{"IXS X79,FFFFFF9C => IXS X79,FFFFFF9C", "IHR XF2 => IHR XF2,FF9C",
                       "IHR XF3 => IHR XF3,FFFF"};
    // The reply repeats the value padded to eight hex digits, and a later read returns the same
    // padded value.
    QTest::newRow("short value is zero-filled")
        << twoAxis << QStringList{"IXS X0,5 => IXS X0,00000005", "IXR X0 => IXR X0,00000005"};
    // The reply gives the value in upper-case hex even when it was written in lower case.
    QTest::newRow("lower-case hex accepted")
        << twoAxis << QStringList{"IXS X0,c500003f => IXS X0,C500003F"};
    // These lines have no "=>" because no reply is expected. X80 is 128, past the last register
    // 0x7F; 12345 has five digits for a 16-bit register; 123456789 has nine digits for 32 bits; Z
    // is no axis; "X" has no number; ZZ is not hex.
    QTest::newRow("bad requests get no reply")
        << twoAxis << QStringList{"IXR X80", "IHS XE6,12345", "IXS X0,123456789",
                                  "IXR Z7F", "IXR X",         "IXS X0,ZZ"};
    // On the one-axis model, a Y read goes unanswered while the X read of the same register still
    // gets its default.
    QTest::newRow("one-axis model has no Y registers")
        << int(SimModel::KX4S1A) << QStringList{"IXR Y7F", "IXR X7F => IXR X7F,000003E8"};
}

void TestSimRegisters::registerCommands() {
    QFETCH(int, model);
    QFETCH(QStringList, script);
    SimController controller(static_cast<SimModel>(model));
    QCOMPARE(kx4test::runSimScript(controller, script), QString());
}

// QTEST_GUILESS_MAIN builds main() on a QCoreApplication. The .moc include is needed because this
// Q_OBJECT class is declared in the .cpp file itself.
QTEST_GUILESS_MAIN(TestSimRegisters)
#include "tst_sim_registers.moc"

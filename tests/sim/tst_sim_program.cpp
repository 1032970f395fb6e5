// Program execution of the controller model in simulated time. Programs
// are stored with register writes, as the host downloads them. Speed 4 is
// 8000, i.e. 80000 pulses/s; speed 2 is 100, i.e. 1000 pulses/s.

#include <QtTest>

#include "SimScript.h"

using kx4sim::SimController;
using kx4sim::SimModel;

namespace {

// Register writes that store `words` from register 0 of `axis`.
QStringList store(const QString& axis, const QStringList& words) {
    // Each word gets a write line that expects its own echo, so a refused write fails the script
    // where it happens.
    QStringList lines;
    for (int r = 0; r < words.size(); ++r) {
        // The register number is hex without padding (10 becomes "a"). The whole line is
        // uppercased, so the register and the word both match the echo's case.
        const QString write = QStringLiteral("IXS %1%2,%3").arg(axis).arg(r, 0, 16).arg(words[r]);
        lines << write.toUpper() + " => " + write.toUpper();
    }
    return lines;
}

}  // namespace

// Each row stores a program with register writes, starts it, and checks motion in simulated time
// on a fresh two-axis controller.
class TestSimProgram : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
};

// Rows are built as store(...) plus the script steps, so the writes run first.
void TestSimProgram::program_data() {
    QTest::addColumn<QStringList>("script");

    // At 1000 pulses/s the INC reaches 500 at 500 ms and 1000 (0x3E8) at 1000 ms. IDC shows the
    // register being run: 00 during the move and 01 at END.
    QTest::newRow("INC then END") << store("X", {"020003E8", "DF000000"}) +
                                         QStringList{"PRG X00",
                                                     "INR X => INR X08FF, 3F3F",
                                                     "IDC X => IDC X00",
                                                     "wait 500",
                                                     "POS => POS 000001F4,00000000",
                                                     "SPD => SPD 00000100,00000000",
                                                     "wait 500",
                                                     "POS => POS 000003E8,00000000",
                                                     "INR X => INR X00FF, 3F3F",
                                                     "IDC X => IDC X01"};
    // The move ends at 500 ms but INR stays busy for the 10 ms timer, then goes idle.
    QTest::newRow("ABS waits its post timer")
        << store("X", {"0B0001F4", "DF000000"})  // ABS 500, speed 2, timer 1 (10 ms)
               + QStringList{"PRG X00",
                             "wait 500",
                             "POS => POS 000001F4,00000000",
                             "INR X => INR X08FF, 3F3F",
                             "wait 10",
                             "INR X => INR X00FF, 3F3F"};
    // The preset leaves X at 200 before the program starts. The ABS still ends at -1000
    // (FFFFFC18), not at 200 - 1000. At 80000 pulses/s the 1200 pulses take 15 ms.
    QTest::newRow("ABS from an offset, negative target")
        << store("X", {"07FFFC18", "DF000000"})  // ABS -1000 at speed 4
               + QStringList{"SPD 800,", "PIC 200,0", "wait 100",
                             "PRG X00",  "wait 100",  "POS => POS FFFFFC18,00000000"};
    // The wait of 0xC8 = 200 ms keeps the axis busy at 199 ms and lets it go idle at 200 ms.
    QTest::newRow("TIM waits") << store("X", {"C80000C8", "DF000000"}) +
                                      QStringList{"PRG X00", "wait 199", "INR X => INR X08FF, 3F3F",
                                                  "wait 1", "INR X => INR X00FF, 3F3F"};
    // X ends at 800 (0x320) with IDC at register 4, so the 100-pulse move in register 2 is jumped
    // over.
    QTest::newRow("JMP and NOP") << store("X", {"C0000000", "C5000003", "06000064", "06000320",
                                                "DF000000"}) +
                                        QStringList{"PRG X00", "wait 100",
                                                    "POS => POS 00000320,00000000",
                                                    "INR X => INR X00FF, 3F3F", "IDC X => IDC X04"};
    // 0x961 = 2401 = 3 × 800 + 1: the 800-pulse move runs three times between REP and RPE, then
    // the 1-pulse move once.
    QTest::newRow("REP repeats up to RPE")
        << store("X", {"C6030000", "06000320", "C7000000", "06000001", "DF000000"}) +
               QStringList{"PRG X00", "wait 100", "POS => POS 00000961,00000000",
                           "INR X => INR X00FF, 3F3F"};
    // PRG X01 starts at register 1, so only the 1-pulse move runs.
    QTest::newRow("start at a later register")
        << store("X", {"06000320", "06000001", "DF000000"}) +
               QStringList{"PRG X01", "wait 100", "POS => POS 00000001,00000000"};
    // Register 1 was never written, so after the first move the program stops with ERD 4081 and X
    // stays at 1.
    QTest::newRow("free register is a program error")
        << store("X", {"06000001"}) + QStringList{"PRG X00", "wait 100", "INR X => INR X00FF, 3F3F",
                                                  "ERD X => ERD X4081",
                                                  "POS => POS 00000001,00000000"};
    // An RPE with no open REP stops the program with ERD 4080.
    QTest::newRow("RPE without REP is a program error")
        << store("X", {"C7000000"}) + QStringList{"PRG X00", "wait 1", "ERD X => ERD X4080"};
    // 300 ms at 1000 pulses/s leaves X at 300 (0x12C). While paused, INR reads 18, speed reads 0
    // and X does not move. PRS resumes the move, and 700 ms more reaches 1000.
    QTest::newRow("pause freezes, resume goes on")
        << store("X", {"020003E8", "DF000000"}) + QStringList{"PRG X00",
                                                              "wait 300",
                                                              "PSP X",
                                                              "INR X => INR X18FF, 3F3F",
                                                              "SPD => SPD 00000000,00000000",
                                                              "wait 500",
                                                              "POS => POS 0000012C,00000000",
                                                              "PRS X",
                                                              "INR X => INR X08FF, 3F3F",
                                                              "wait 700",
                                                              "POS => POS 000003E8,00000000",
                                                              "INR X => INR X00FF, 3F3F"};
    // Each PST runs one instruction and then holds as if paused. The second PST X00 carries on
    // from register 1 rather than restarting, since X ends at 100 + 200 = 300. The third PST
    // reaches END and the axis goes idle.
    QTest::newRow("step executes one instruction and holds")
        << store("X", {"02000064", "020000C8", "DF000000"}) +
               QStringList{"PST X00",
                           "wait 100",
                           "POS => POS 00000064,00000000",
                           "INR X => INR X18FF, 3F3F",
                           "IDC X => IDC X01",
                           "wait 500",
                           "POS => POS 00000064,00000000",
                           "PST X00",
                           "INR X => INR X08FF, 3F3F",
                           "wait 200",
                           "POS => POS 0000012C,00000000",
                           "INR X => INR X18FF, 3F3F",
                           "PST X00",
                           "wait 1",
                           "INR X => INR X00FF, 3F3F"};
    // PRS after a step runs the remaining instructions without holding: 800 + 800 = 1600 (0x640).
    QTest::newRow("resume after a step runs to the end")
        << store("X", {"06000320", "06000320", "DF000000"}) +
               QStringList{"PST X00",
                           "wait 50",
                           "INR X => INR X18FF, 3F3F",
                           "PRS X",
                           "wait 50",
                           "POS => POS 00000640,00000000",
                           "INR X => INR X00FF, 3F3F"};
    // EDP ends a paused program without resuming it, so X stays at 100.
    QTest::newRow("EDP ends a paused program")
        << store("X", {"020003E8", "DF000000"}) + QStringList{"PRG X00",
                                                              "wait 100",
                                                              "PSP X",
                                                              "EDP X",
                                                              "INR X => INR X00FF, 3F3F",
                                                              "wait 1000",
                                                              "POS => POS 00000064,00000000"};
    // STO ends a program even while it waits in a long timer.
    QTest::newRow("STO ends a program")
        << store("X", {"C8002710", "DF000000"}) +
               QStringList{"PRG X00", "STO X", "INR X => INR X00FF, 3F3F"};
    // PRG XY00 starts both axes at register 0. X moves 800 and ends. Y moves -200 (FFFFFF38) and
    // stays busy on register 1 until its 100 ms wait passes. PSP and PRS act on both axes at once.
    QTest::newRow("both axes run their own programs")
        << store("X", {"06000320", "DF000000"}) + store("Y", {"07FFFF38", "C8000064", "DF000000"}) +
               QStringList{"PRG XY00",
                           "wait 50",
                           "POS => POS 00000320,FFFFFF38",
                           "INR X => INR X00FF, 3F3F",
                           "INR Y => INR Y08FF, 3F3F",
                           "IDC Y => IDC Y01",
                           "PSP XY",
                           "INR Y => INR Y18FF, 3F3F",
                           "PRS XY",
                           "wait 100",
                           "INR Y => INR Y00FF, 3F3F"};
    // After the 800-pulse move, the home search runs at speed 1000 and takes X back to 0. The last
    // move then leaves X at 16 (0x10).
    QTest::newRow("home search in a program")
        << store("X", {"06000320", "C1000000", "06000010", "DF000000"}) +
               QStringList{"PRG X00",
                           "wait 50",
                           "SPD => SPD 00001000,00000000",
                           "wait 400",
                           "POS => POS 00000010,00000000",
                           "INR X => INR X00FF, 3F3F"};
    // A register that jumps to itself keeps the axis busy but does not stall advance(). EDP still
    // ends it.
    QTest::newRow("a jump to itself keeps running without hanging")
        << store("X", {"C5000000"}) + QStringList{"PRG X00", "wait 1000",
                                                  "INR X => INR X08FF, 3F3F", "EDP X",
                                                  "INR X => INR X00FF, 3F3F"};
    // PRG is ignored while X is jogging, so only the jog's 100 pulses in 1 s appear.
    QTest::newRow("no program while jogging")
        << store("X", {"06000320", "DF000000"}) + QStringList{"SPD 10,", "JOG X", "PRG X00",
                                                              "wait 1000",
                                                              "POS => POS 00000064,00000000"};
}

// Each row gets a fresh controller, so programs and registers never carry over between rows.
void TestSimProgram::program() {
    QFETCH(QStringList, script);
    SimController controller(SimModel::KX4S2AU);
    QCOMPARE(kx4test::runSimScript(controller, script), QString());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSimProgram)
#include "tst_sim_program.moc"

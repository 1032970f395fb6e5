// Motion of the controller model in simulated time: jogs, preset moves,
// home searches, the busy bit, outputs, limits and power-on runs.
// Defaults: speed multiplier 10, so a speed value v moves 10 v pulses/s.

#include <QtTest>

#include "SimScript.h"

using kx4sim::SimController;
using kx4sim::SimModel;

// Each row runs a script against a fresh controller. Times are simulated, so wait steps cost no
// real time.
class TestSimMotion : public QObject {
    Q_OBJECT
private slots:
    void motion_data();
    void motion();
    void powerOnRun_data();
    void powerOnRun();
};

// The model is stored as int and cast back to SimModel in motion().
void TestSimMotion::motion_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("script");
    // Most rows use the two-axis model so that both X and Y fields exist.
    const int two = int(SimModel::KX4S2AU);

    // SPD 100 gives 1000 pulses/s, so 500 ms reaches 500 (0x1F4) and 1000 ms reaches 1000 (0x3E8).
    // At 999 ms INR still reads X08FF, and it turns to X00FF on the last millisecond. SPD reports
    // the running speed and reads 0 once stopped. The empty Y field leaves Y untouched.
    QTest::newRow("preset X stops at its end") << two
                                               << QStringList{"SPD 100,",
                                                              "PIC 1000,0",
                                                              "INR X => INR X08FF, 3F3F",
                                                              "INR Y => INR Y00FF, 3F3F",
                                                              "SPD => SPD 00000100,00000000",
                                                              "wait 500",
                                                              "POS => POS 000001F4,00000000",
                                                              "wait 499",
                                                              "INR X => INR X08FF, 3F3F",
                                                              "wait 1",
                                                              "POS => POS 000003E8,00000000",
                                                              "INR X => INR X00FF, 3F3F",
                                                              "SPD => SPD 00000000,00000000",
                                                              "wait 1000",
                                                              "POS => POS 000003E8,00000000"};
    // SPD ,50 sets only Y, at 500 pulses/s. After 250 ms Y is at -125 (FFFFFF83), and after 500 ms
    // it is at -250 (FFFFFF06), where the preset ends.
    QTest::newRow("preset Y minus") << two
                                    << QStringList{"SPD ,50",
                                                   "PIC ,-250",
                                                   "wait 250",
                                                   "POS => POS 00000000,FFFFFF83",
                                                   "wait 250",
                                                   "POS => POS 00000000,FFFFFF06",
                                                   "INR Y => INR Y00FF, 3F3F"};
    // The one-axis model takes SPD and PIC with a single field, and POS still reports a zero Y.
    // 300 ms at 1000 pulses/s is 300 (0x12C).
    QTest::newRow("one-axis preset without Y field")
        << int(SimModel::KX4S1A)
        << QStringList{"SPD 100", "PIC 300", "wait 300", "POS => POS 0000012C,00000000",
                       "INR X => INR X00FF, 3F3F"};
    // At speed 10, 1000 ms of jogging gives -100 (FFFFFF9C). STO X stops the axis at once, so a
    // further second adds nothing.
    QTest::newRow("jog runs until stopped") << two
                                            << QStringList{"SPD 10,",
                                                           "JOG -X",
                                                           "wait 1000",
                                                           "POS => POS FFFFFF9C,00000000",
                                                           "INR X => INR X08FF, 3F3F",
                                                           "STO X",
                                                           "INR X => INR X00FF, 3F3F",
                                                           "wait 1000",
                                                           "POS => POS FFFFFF9C,00000000"};
    // A new SPD takes hold mid-jog: 100 pulses in the first second and 200 in the next make 300
    // (0x12C).
    QTest::newRow("speed changes on the fly") << two
                                              << QStringList{"SPD 10,",
                                                             "JOG X",
                                                             "wait 1000",
                                                             "SPD 20,",
                                                             "SPD => SPD 00000020,00000000",
                                                             "wait 1000",
                                                             "POS => POS 0000012C,00000000"};
    // In 500 ms, X at 100 pulses/s gives 50 (0x32) and Y at 200 pulses/s gives -100 (FFFFFF9C).
    // STO XY stops both axes.
    QTest::newRow("diagonal jog, both stopped") << two
                                                << QStringList{"SPD 10,20",
                                                               "JOG X-Y",
                                                               "wait 500",
                                                               "POS => POS 00000032,FFFFFF9C",
                                                               "STO XY",
                                                               "INR X => INR X00FF, 3F3F",
                                                               "INR Y => INR Y00FF, 3F3F"};
    // JOG and PIC sent while X is still running its preset are dropped. The preset ends at 1000
    // after 100 + 900 ms.
    QTest::newRow("a busy axis ignores a second drive")
        << two
        << QStringList{"SPD 100,",
                       "PIC 1000,0",
                       "wait 100",
                       "JOG -X",
                       "PIC -500,0",
                       "wait 900",
                       "POS => POS 000003E8,00000000"};
    // The preset leaves X at 5000. The search reports speed 1000 (10000 pulses/s), so 500 ms
    // covers those 5000 pulses. It then creeps at 20 and is stopped at 0 within 300 ms more.
    QTest::newRow("home search ends at 0")
        << two
        << QStringList{"SPD 500,",
                       "PIC 5000,0",
                       "wait 1000",
                       "HOM X",
                       "INR X => INR X08FF, 3F3F",
                       "SPD => SPD 00001000,00000000",
                       "wait 500",                      // 10000 pulses/s
                       "SPD => SPD 00000020,00000000",  // creeping at low speed
                       "INR X => INR X08FF, 3F3F",
                       "wait 300",
                       "POS => POS 00000000,00000000",
                       "INR X => INR X00FF, 3F3F"};
    // 100 ms of the search at 10000 pulses/s takes X from 5000 to 4000 (0xFA0). OGE X stops only
    // X, so Y's search is still running.
    QTest::newRow("OGE stops a home search") << two
                                             << QStringList{"SPD 500,",
                                                            "PIC 5000,0",
                                                            "wait 1000",
                                                            "HOM XY",
                                                            "wait 100",
                                                            "OGE X",
                                                            "INR X => INR X00FF, 3F3F",
                                                            "POS => POS 00000FA0,00000000",
                                                            "INR Y => INR Y08FF, 3F3F"};
    // X has reached 100 when CLL X sets its count back to 0.
    QTest::newRow("clear position") << two
                                    << QStringList{"SPD 100,", "PIC 100,0", "wait 100", "CLL X",
                                                   "POS => POS 00000000,00000000"};
    // The outputs show in each axis's INR reply. The second OUT replaces the first rather than
    // adding bits, since X goes from A0 to 40.
    QTest::newRow("outputs follow OUT")
        << two << QStringList{"OUT 0105", "INR X => INR XA0FF, 3F3F", "INR Y => INR Y20FF, 3F3F",
                              "OUT 0602", "INR X => INR X40FF, 3F3F", "INR Y => INR YC0FF, 3F3F"};
    // 100 pulses in 100 ms implies 1000 pulses/s here. The 10 ms after the input adds nothing, so
    // the jog stops as soon as the input changes, and ERD records the stop.
    QTest::newRow("limit input stops a jog") << two
                                             << QStringList{"JOG X",
                                                            "wait 100",
                                                            "! input X EF",
                                                            "wait 10",
                                                            "INR X => INR X00EF, 3F3F",
                                                            "ERD X => ERD X0400",
                                                            "POS => POS 00000064,00000000"};
    // With this input active, JOG -X is refused: X does not start and ERD records 0800. JOG X,
    // away from it, runs.
    QTest::newRow("no jog into an active limit, away is fine")
        << two << QStringList{"! input X DF",       "JOG -X", "INR X => INR X00DF, 3F3F",
                              "ERD X => ERD X0800", "JOG X",  "INR X => INR X08DF, 3F3F"};
    // After the XE4 write, the default all-high inputs count as active, so JOG X is refused with
    // 0400. Setting the input to 80 and clearing with RST lets the same jog run.
    QTest::newRow("active-high limit level") << two
                                             << QStringList{"IHS XE4,2002 => IHS XE4,2002",
                                                            "JOG X",
                                                            "INR X => INR X00FF, 3F3F",
                                                            "ERD X => ERD X0400",
                                                            "! input X 80",
                                                            "RST",
                                                            "JOG X",
                                                            "INR X => INR X0880, 3F3F"};
    // XE4 set to 0000 turns soft limits on, and X7A sets 1000 as the plus limit. A 2 s jog at 1000
    // pulses/s would pass 2000, but it stops at 1000 with ERD 0100.
    QTest::newRow("soft limit stops on the limit")
        << two
        << QStringList{"IHS XE4,0000 => IHS XE4,0000",
                       "IXS X7A,000003E8 => IXS X7A,000003E8",
                       "SPD 100,",
                       "JOG X",
                       "wait 2000",
                       "POS => POS 000003E8,00000000",
                       "INR X => INR X00FF, 3F3F",
                       "ERD X => ERD X0100"};
    // X7B set to -100 (FFFFFF9C) ends a -500 preset at -100, with ERD 0200.
    QTest::newRow("soft limit minus cuts a preset short")
        << two
        << QStringList{"IHS XE4,0000 => IHS XE4,0000",
                       "IXS X7B,FFFFFF9C => IXS X7B,FFFFFF9C",
                       "SPD 100,",
                       "PIC -500,0",
                       "wait 1000",
                       "POS => POS FFFFFF9C,00000000",
                       "ERD X => ERD X0200"};
    // Without the XE4 write, the X7A limit of 16 is not applied: the preset reaches 100 (0x64) and
    // ERD stays clear.
    QTest::newRow("soft limit disabled by default")
        << two
        << QStringList{
               "IXS X7A,00000010 => IXS X7A,00000010", "SPD 100,",          "PIC 100,0", "wait 100",
               "POS => POS 00000064,00000000",         "ERD X => ERD X0000"};
    // Input 7F stops the jog within the next 10 ms, and ERD records 2000.
    QTest::newRow("EMG stops every motion") << two << QStringList{"JOG X",
                                                                  "wait 100",
                                                                  "! input X 7F",
                                                                  "wait 10",
                                                                  "INR X => INR X007F, 3F3F",
                                                                  "ERD X => ERD X2000"};
    // With default XE4, input BF does not stop JOG X. After XE4 is set to 2010, the same input
    // refuses the jog with 1000.
    QTest::newRow("servo alarm only when enabled") << two
                                                   << QStringList{"! input X BF",
                                                                  "JOG X",
                                                                  "INR X => INR X08BF, 3F3F",
                                                                  "STO X",
                                                                  "IHS XE4,2010 => IHS XE4,2010",
                                                                  "JOG X",
                                                                  "INR X => INR X00BF, 3F3F",
                                                                  "ERD X => ERD X1000"};
    // One RST stops both jogs, clears the injected Y error, and turns off the output set by OUT,
    // which shows as 00 in the INR replies.
    QTest::newRow("RST stops and clears errors and outputs")
        << two
        << QStringList{"! error Y 80 00",
                       "OUT 0001",
                       "JOG XY",
                       "wait 100",
                       "RST",
                       "INR X => INR X00FF, 3F3F",
                       "INR Y => INR Y00FF, 3F3F",
                       "ERD Y => ERD Y0000"};
    // The SCI lines expect no reply. motion() then checks that the rate is 38400, so the
    // unsupported 12345 left it unchanged.
    QTest::newRow("SCI changes the rate, bad rates ignored")
        << two << QStringList{"SCI 38400,8,1,0", "SCI 12345,8,1,0"};
}

// runSimScript returns the first failed expectation. Comparing it with an empty string makes
// QtTest print it.
void TestSimMotion::motion() {
    QFETCH(int, model);
    QFETCH(QStringList, script);
    SimController controller(static_cast<SimModel>(model));
    QCOMPARE(kx4test::runSimScript(controller, script), QString());
    // Only rows whose tag starts with "SCI" check the baud rate after the script.
    if (QByteArray(QTest::currentDataTag()).startsWith("SCI")) QCOMPARE(controller.baud(), 38400);
}

// Each row starts a power-on run before its script and shares the same two-axis model.
void TestSimMotion::powerOnRun_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<QStringList>("script");
    // While the run is active INR reads BF3F in its second field. The run still reads busy at 10 s
    // and is idle and back at 0 by 15 s.
    QTest::newRow("program reported until it ends")
        << int(SimController::PowerOnRun::Program)
        << QStringList{"INR X => INR X08FF, BF3F",
                       "INR Y => INR Y08FF, BF3F",
                       "IXR X0 => IXR X0,C6030000",  // the demonstration program
                       "wait 10000",
                       "INR X => INR X08FF, BF3F",
                       "wait 5000",
                       "INR X => INR X00FF, 3F3F",
                       "POS => POS 00000000,00000000"};
    // EDP X ends only X's run, so Y still reads busy with BF3F.
    QTest::newRow("program ended by EDP")
        << int(SimController::PowerOnRun::Program)
        << QStringList{"wait 100", "EDP X", "INR X => INR X00FF, 3F3F", "INR Y => INR Y08FF, BF3F"};
    // A paused run reads X18FF, and PRS X puts it back to X08FF.
    QTest::newRow("paused program keeps the bit")
        << int(SimController::PowerOnRun::Program)
        << QStringList{"PSP X", "INR X => INR X18FF, BF3F", "PRS X", "INR X => INR X08FF, BF3F"};
    // Both axes start at 20000 (0x4E20) and reach 0 within 2300 ms. The second field then returns
    // from 7F3F to 3F3F.
    QTest::newRow("home search reported until home") << int(SimController::PowerOnRun::Home)
                                                     << QStringList{"INR X => INR X08FF, 7F3F",
                                                                    "POS => POS 00004E20,00004E20",
                                                                    "wait 2000",
                                                                    "INR Y => INR Y08FF, 7F3F",
                                                                    "wait 300",
                                                                    "INR X => INR X00FF, 3F3F",
                                                                    "INR Y => INR Y00FF, 3F3F",
                                                                    "POS => POS 00000000,00000000"};
}

// startPowerOnRun must come before the script so the first INR already sees the run.
void TestSimMotion::powerOnRun() {
    QFETCH(int, run);
    QFETCH(QStringList, script);
    SimController controller(SimModel::KX4S2AU);
    controller.startPowerOnRun(static_cast<SimController::PowerOnRun>(run));
    QCOMPARE(kx4test::runSimScript(controller, script), QString());
}

QTEST_GUILESS_MAIN(TestSimMotion)
#include "tst_sim_motion.moc"

// Reply lines of the controller model, checked both as whole lines and at
// the character positions (counted from 1) where the host reads them.

#include <QtTest>

#include "SimScript.h"

using kx4sim::SimController;
using kx4sim::SimModel;

namespace {

// Characters from..to of a line, positions counted from 1.
QString at(const QString& line, int from, int to) {
    // QString::mid takes a zero-based start and a length, so at(line, 22, 22) returns the single
    // character at index 21.
    return line.mid(from - 1, to - from + 1);
}

}  // namespace

class TestSimReplies : public QObject {
    Q_OBJECT
private slots:
    void versionDigits_data();
    void versionDigits();
    void statusLines_data();
    void statusLines();
    void fieldsAtHostPositions();
};

void TestSimReplies::versionDigits_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("axisDigit");
    QTest::addColumn<QString>("suffixDigit");
    QTest::newRow("KX4S1A") << int(SimModel::KX4S1A) << "VER KX4S1A  V1.04 AX:1,0"
                            << "1"
                            << "0";
    QTest::newRow("KX4S1AU") << int(SimModel::KX4S1AU) << "VER KX4S1AU V1.04 AX:1,1"
                             << "1"
                             << "1";
    QTest::newRow("KX4S2AU") << int(SimModel::KX4S2AU) << "VER KX4S2AU V1.04 AX:2,1"
                             << "2"
                             << "1";
}

// In "VER KX4S1A  V1.04 AX:1,0", position 22 is the axis count and position 24 the digit after the
// comma. The six-letter names are padded with two spaces so that these positions match those of
// the seven-letter names.
void TestSimReplies::versionDigits() {
    QFETCH(int, model);
    QFETCH(QString, reply);
    QFETCH(QString, axisDigit);
    QFETCH(QString, suffixDigit);
    SimController controller(static_cast<SimModel>(model));
    // value_or("") makes a missing reply fail the comparison rather than dereference an empty
    // optional.
    const QString line = controller.handle("VER").value_or("");
    QCOMPARE(line, reply);
    QCOMPARE(at(line, 22, 22), axisDigit);
    QCOMPARE(at(line, 24, 24), suffixDigit);
}

void TestSimReplies::statusLines_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("script");
    const int two = int(SimModel::KX4S2AU);
    const int one = int(SimModel::KX4S1A);
    QTest::newRow("idle two-axis") << two
                                   << QStringList{"POS => POS 00000000,00000000",
                                                  "SPD => SPD 00000000,00000000",
                                                  "IDC X => IDC X00",
                                                  "IDC Y => IDC Y00",
                                                  "ERD X => ERD X0000",
                                                  "ERD Y => ERD Y0000",
                                                  "INR X => INR X00FF, 3F3F",
                                                  "INR Y => INR Y00FF, 3F3F"};
    // The one-axis model answers X queries, but the Y forms of INR, ERD and IDC get no reply.
    QTest::newRow("one-axis has no Y")
        << one
        << QStringList{"POS => POS 00000000,00000000", "INR X => INR X00FF, 3F3F", "INR Y", "ERD Y",
                       "IDC Y"};
    // POS reports positions as 32-bit two's complement: -1 becomes FFFFFFFF and -16 becomes
    // FFFFFFF0.
    QTest::newRow("negative positions two's complement")
        << two
        << QStringList{"! input X FF", "SPD 800,800", "PIC -1,-16", "wait 10",
                       "POS => POS FFFFFFFF,FFFFFFF0"};
    // The two bytes given to the error line, 40 and 8C, appear joined after the axis letter as
    // Y408C, while X still reports 0000.
    QTest::newRow("error and detail bytes")
        << two << QStringList{"! error Y 40 8C", "ERD Y => ERD Y408C", "ERD X => ERD X0000"};
    QTest::newRow("connector word in both axes")
        << two << QStringList{"! cn3 0001", "INR X => INR X00FF, 0001", "INR Y => INR Y00FF, 0001"};
    // None of these lines gets a reply: an unknown command, an empty line, INR with no axis, INR
    // with two axes, an unknown axis, and a truncated VER.
    QTest::newRow("unknown or malformed lines unanswered")
        << two << QStringList{"XYZ", "", "INR", "INR XY", "ERD Z", "VE"};
}

void TestSimReplies::statusLines() {
    QFETCH(int, model);
    QFETCH(QStringList, script);
    SimController controller(static_cast<SimModel>(model));
    QCOMPARE(kx4test::runSimScript(controller, script), QString());
}

void TestSimReplies::fieldsAtHostPositions() {
    // A busy two-axis controller with every field non-trivial.
    SimController controller(SimModel::KX4S2AU);
    // X program register 0 holds 060003E8, whose low half 03E8 is the count of 1000 that later
    // shows in the X position.
    const QStringList setUp{"SPD ,800",
                            "PIC ,-16",
                            "wait 100",
                            "IXS X0,060003E8 => IXS X0,060003E8",  // INC 1000 at speed 4
                            "IXS X1,C8002710 => IXS X1,C8002710",  // TIM 10000
                            "IXS Y0,C0000000 => IXS Y0,C0000000",  // NOP
                            "PRG X00",
                            "PST Y00",
                            "wait 100",
                            "OUT 0401",
                            "! error X 05 00"};
    QCOMPARE(kx4test::runSimScript(controller, setUp), QString());
    const QString pos = *controller.handle("POS");
    QVERIFY(pos.size() >= 15);
    // The X position field takes characters 5 to 12 and the Y field 14 to 21. 000003E8 is the 1000
    // steps of the X program; FFFFFFF0 is the -16 that PIC moved Y.
    QCOMPARE(at(pos, 5, 12), QString("000003E8"));
    QCOMPARE(at(pos, 14, 21), QString("FFFFFFF0"));

    const QString idc = *controller.handle("IDC Y");
    QCOMPARE(at(idc, 5, 5), QString("Y"));
    QCOMPARE(at(idc, 6, 7), QString("01"));

    const QString erd = *controller.handle("ERD X");
    QCOMPARE(at(erd, 5, 5), QString("X"));
    // The error byte 05 sits at positions 6 and 7 and the detail byte 00 at 8 and 9, taken from
    // the "! error X 05 00" line.
    QCOMPARE(at(erd, 6, 7), QString("05"));
    QCOMPARE(at(erd, 8, 9), QString("00"));

    const QString inrX = *controller.handle("INR X");
    QCOMPARE(at(inrX, 5, 5), QString("X"));
    // INR carries four hex digits at positions 6 to 9, then ", ", then the connector word at
    // positions 12 to 15.
    QCOMPARE(at(inrX, 6, 9), QString("28FF"));  // busy, Out0
    QCOMPARE(at(inrX, 12, 15), QString("3F3F"));
    const QString inrY = *controller.handle("INR Y");
    QCOMPARE(at(inrY, 6, 9), QString("98FF"));  // busy, paused after a step, Error output

    // Every reply line must fit in 49 characters; qPrintable puts the offending line into the
    // failure message.
    for (const QString& line : {pos, idc, erd, inrX, inrY, *controller.handle("VER")}) {
        QVERIFY2(line.size() <= 49, qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestSimReplies)
#include "tst_sim_replies.moc"

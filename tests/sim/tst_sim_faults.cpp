// Reply faults the simulator injects, and the console commands that set
// them and the controller's inputs.

#include <QtTest>

#include "ConsoleCommand.h"
#include "FaultPlan.h"
#include "SimScript.h"

using kx4sim::ConsoleCommand;
using kx4sim::FaultPlan;

namespace {

// "delay:bytes" per piece joined by " + ", CR written as \r; "-" when unsent;
// "delay out of turn:bytes" for a reply that passes the queue.
QString describe(const std::vector<FaultPlan::Piece>& pieces) {
    // An empty piece list means the plan sends nothing for this exchange, as a silenced reply
    // does, so it is shown as a lone "-" instead of an empty string.
    if (pieces.empty()) return QStringLiteral("-");
    QStringList parts;
    for (const auto& p : pieces) {
        // Each piece is written as its delay, then " out of turn" if flagged, then its bytes with
        // CR spelled "\r". For example, a piece delayed 20 ms carrying " X0" reads "20: X0".
        parts << QStringLiteral("%1%2:%3")
                     .arg(p.delayMs)
                     .arg(p.outOfTurn ? QStringLiteral(" out of turn") : QString())
                     .arg(QString::fromLatin1(p.bytes).replace(QLatin1Char('\r'),
                                                               QLatin1String("\\r")));
    }
    // Pieces are joined in send order, so a three-way split reads "0:ERD + 20: X0 + 20:000\r".
    return parts.join(QLatin1String(" + "));
}

}  // namespace

// QtTest runs each slot once per row added by its matching _data slot.
class TestSimFaults : public QObject {
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void badSpecs_data();
    void badSpecs();
    void ignoredWrites_data();
    void ignoredWrites();
    void console_data();
    void console();
};

// Within one row the exchanges share a single FaultPlan and run in order, so counted faults (nth,
// late) see the earlier exchanges of that row.
void TestSimFaults::plan_data() {
    QTest::addColumn<QStringList>("faults");
    // Each exchange: "COMMAND|reply|expected description".
    QTest::addColumn<QStringList>("exchanges");

    // With no fault the reply goes out whole after 0 ms, with a CR appended.
    QTest::newRow("no fault") << QStringList{} << QStringList{"ERD X|ERD X0000|0:ERD X0000\\r"};
    QTest::newRow("silence all") << QStringList{"silence"}
                                 << QStringList{"VER|VER X|-", "ERD X|ERD X0000|-"};
    // A silence with a prefix only matches commands that start with it, so SPD still gets its
    // reply.
    QTest::newRow("silence one kind")
        << QStringList{"silence=POS"} << QStringList{"POS|POS 0,0|-", "SPD|SPD 1|0:SPD 1\\r"};
    // Attempts are counted per matching command. The first two IXR X7F attempts and the fourth get
    // no reply, while the third is answered. The IXR X7E in between is answered and does not count
    // toward X7F.
    QTest::newRow("nth attempt of one register")
        << QStringList{"nth=3,IXR X7F"}
        << QStringList{"IXR X7F|IXR X7F,1|-", "IXR X7E|IXR X7E,1|0:IXR X7E,1\\r",
                       "IXR X7F|IXR X7F,1|-", "IXR X7F|IXR X7F,1|0:IXR X7F,1\\r",
                       "IXR X7F|IXR X7F,1|-"};
    // A delay with a prefix holds only the matching INR reply for 150 ms; POS goes out at 0.
    QTest::newRow("delay") << QStringList{"delay=150,INR"}
                           << QStringList{"INR X|INR X|150:INR X\\r", "POS|POS|0:POS\\r"};
    // The late fault holds the first IXR X73 reply for 150 ms and marks it as passing the queue.
    // The second X73 and the X74 after it are on time, so the fault fires once.
    QTest::newRow("late once, out of turn")
        << QStringList{"late=150,IXR X73"}
        << QStringList{"IXR X73|IXR X73,1|150 out of turn:IXR X73,1\\r",
                       "IXR X73|IXR X73,1|0:IXR X73,1\\r", "IXR X74|IXR X74,2|0:IXR X74,2\\r"};
    // A global delay and a prefixed delay both match POS, and their times add: 100 + 20 = 120 ms.
    QTest::newRow("delays add up")
        << QStringList{"delay=100", "delay=20,POS"} << QStringList{"POS|POS|120:POS\\r"};
    // The 10 characters of "VER 1.04 X" are replaced by 10 other characters, and the trailing CR
    // stays as it is.
    QTest::newRow("garbage keeps the length")
        << QStringList{"garbage=VER"} << QStringList{"VER|VER 1.04 X|0:~#?!*@%&~#\\r"};
    // The 21-character reply is padded with 39 '#' to 60 characters before the CR.
    QTest::newRow("overlong pads to 60")
        << QStringList{"overlong"}
        << QStringList{"POS|POS 00000000,00000000|0:POS 00000000,00000000" + QString(39, '#') +
                       "\\r"};
    // split=3,20 cuts "ERD X0000\r" into 3-character pieces: "ERD", " X0", then "000" with the CR.
    // The first piece goes at 0 and each later one carries 20.
    QTest::newRow("split into pieces")
        << QStringList{"split=3,20"} << QStringList{"ERD X|ERD X0000|0:ERD + 20: X0 + 20:000\\r"};
    // The delay applies to the first piece only: "SP" goes at 40, then "D\r" 5 later.
    QTest::newRow("split and delay together")
        << QStringList{"split=2,5,SPD", "delay=40,SPD"} << QStringList{"SPD|SPD|40:SP + 5:D\\r"};
    // Everything after "silence=" is taken as the prefix, comma included, so C5 is matched but C6
    // is not.
    QTest::newRow("prefix with a comma")
        << QStringList{"silence=IXS X0,C5"}
        << QStringList{"IXS X0,C5000001|IXS X0,C5000001|-", "IXS X0,C6000001|IXS|0:IXS\\r"};
}

// Each exchange is "command|reply|description". plan() is given the command and the controller's
// reply, and returns the pieces that would be sent.
void TestSimFaults::plan() {
    QFETCH(QStringList, faults);
    QFETCH(QStringList, exchanges);
    FaultPlan plan;
    // The failing spec is printed if add() rejects it.
    for (const QString& f : faults) QVERIFY2(plan.add(f), qPrintable(f));
    for (const QString& e : exchanges) {
        const QStringList parts = e.split(QLatin1Char('|'));
        QCOMPARE(describe(plan.plan(parts[0], parts[1])), parts[2]);
    }
}

// Each spec here must be refused by add().
void TestSimFaults::badSpecs_data() {
    QTest::addColumn<QString>("spec");
    QTest::newRow("unknown") << "mute";
    QTest::newRow("nth without count") << "nth";
    // A count of 0 is refused even with a prefix.
    QTest::newRow("nth zero") << "nth=0,POS";
    QTest::newRow("delay not a number") << "delay=soon";
    // split needs both a piece size and a gap, so a single number is refused.
    QTest::newRow("split one number") << "split=3";
}

// A refused spec must come with a reason and leave the plan empty, so nothing of it is kept.
void TestSimFaults::badSpecs() {
    QFETCH(QString, spec);
    FaultPlan plan;
    QString why;
    QVERIFY(!plan.add(spec, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(plan.isEmpty());
}

// Each row pairs one ignore spec with a script. runSimScript asks the plan about every command,
// and matching writes are handled with Writes::Ignore.
void TestSimFaults::ignoredWrites_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("script");
    // The trailing comma keeps "IXS X5A" out of the prefix. So the X5 write is echoed but reads
    // back FFFFFFFF, while X5A and Y5 keep 00000007 and 00000003.
    QTest::newRow("one 32-bit register keeps its value")
        << "ignore=IXS X5,"
        << QStringList{"IXS X5,00000007 => IXS X5,00000007",   "IXR X5 => IXR X5,FFFFFFFF",
                       "IXS X5A,00000007 => IXS X5A,00000007", "IXR X5A => IXR X5A,00000007",
                       "IXS Y5,00000003 => IXS Y5,00000003",   "IXR Y5 => IXR Y5,00000003"};
    // Only Y-axis 16-bit writes are dropped: YE6 reads 000A after the write, while XE6 stores
    // 1170.
    QTest::newRow("16-bit writes of one axis")
        << "ignore=IHS Y"
        << QStringList{"IHS YE6,1170 => IHS YE6,1170", "IHR YE6 => IHR YE6,000A",
                       "IHS XE6,1170 => IHS XE6,1170", "IHR XE6 => IHR XE6,1170"};
    // A bare "ignore" drops the register write but not SPD or PIC, since the preset still runs to
    // 50 (0x32) within 1000 ms.
    QTest::newRow("every write, reads and other commands untouched")
        << "ignore"
        << QStringList{"IXS X0,C5000001 => IXS X0,C5000001",
                       "IXR X0 => IXR X0,FFFFFFFF",
                       "SPD 100,0",
                       "PIC 50,0",
                       "wait 1000",
                       "POS => POS 00000032,00000000"};
}

// The plan is checked twice: its reply pieces must be unchanged, and the script's register reads
// must show the writes it ignored.
void TestSimFaults::ignoredWrites() {
    QFETCH(QString, fault);
    QFETCH(QStringList, script);
    FaultPlan plan;
    QVERIFY(plan.add(fault));
    // The reply itself goes out unchanged.
    QCOMPARE(describe(plan.plan("IXS X5,00000007", "IXS X5,00000007")),
             QStringLiteral("0:IXS X5,00000007\\r"));
    // A fresh two-axis controller is built so no earlier state leaks into the script.
    kx4sim::SimController controller(kx4sim::SimModel::KX4S2AU);
    const QString failure = kx4test::runSimScript(controller, script, &plan);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// kind is stored as int because the column type must be registered with QtTest. axis is 0 for X
// and 1 for Y, and value and detail are parsed as hex except for the decimal baud rate.
void TestSimFaults::console_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("detail");
    QTest::addColumn<QString>("text");
    using K = ConsoleCommand::Kind;
    // Fault text keeps everything after the keyword, including the comma and inner blank.
    QTest::newRow("fault keeps blanks")
        << "fault nth=2,IXR X7F" << int(K::Fault) << 0 << 0u << 0u << "nth=2,IXR X7F";
    QTest::newRow("clear") << "clear" << int(K::Clear) << 0 << 0u << 0u << "";
    // Lowercase hex is accepted: "ef" parses to 0xEF.
    QTest::newRow("input Y") << "input Y ef" << int(K::Input) << 1 << 0xEFu << 0u << "";
    QTest::newRow("error with detail")
        << "error X 40 8C" << int(K::Error) << 0 << 0x40u << 0x8Cu << "";
    // When the detail byte is left out it reads as 0.
    QTest::newRow("error alone") << "error Y 04" << int(K::Error) << 1 << 0x04u << 0u << "";
    QTest::newRow("cn3") << "cn3 3F3E" << int(K::Connector) << 0 << 0x3F3Eu << 0u << "";
    QTest::newRow("baud") << "baud 38400" << int(K::Baud) << 0 << 38400u << 0u << "";
    // Blanks around the keyword are ignored.
    QTest::newRow("hangup") << " hangup " << int(K::HangUp) << 0 << 0u << 0u << "";
    QTest::newRow("quit") << "quit" << int(K::Quit) << 0 << 0u << 0u << "";
}

// Every field of the parsed command is compared, including the ones unused for that kind, which
// must stay 0 or empty.
void TestSimFaults::console() {
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(int, axis);
    QFETCH(quint32, value);
    QFETCH(quint32, detail);
    QFETCH(QString, text);
    const ConsoleCommand c = ConsoleCommand::parse(line);
    QCOMPARE(int(c.kind), kind);
    QCOMPARE(c.axis, axis);
    QCOMPARE(c.value, value);
    QCOMPARE(c.detail, detail);
    QCOMPARE(c.text, text);

    // Any damage to the line makes it invalid rather than half-applied.
    for (const QString& bad :
         {line + " extra", QString(line).replace("X", "Z").replace("Y", "Z")}) {
        // Lines with no X or Y stay the same after the replace, so that case is skipped. Fault
        // lines are skipped because their text after the keyword is kept as it stands.
        if (bad == line || kind == int(ConsoleCommand::Kind::Fault)) continue;
        // A damaged line must parse as Invalid as a whole, not as a partly filled command.
        QCOMPARE(int(ConsoleCommand::parse(bad).kind), int(ConsoleCommand::Kind::Invalid));
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSimFaults)
#include "tst_sim_faults.moc"

// Which status displays are old: lines on the wire in, stale marks and ages out.
#include <QSignalSpy>
#include <QtTest>

#include "link/ValueAges.h"

using namespace kx4;

namespace {

// A script line: "> POS" sent, "< POS +0000000A..." heard, "!< POS ..." heard
// but dropped by the link, "lost" the link went down, "+250" time passes.
struct Wire {
    // Fake clock in milliseconds. It starts at 0 for each Wire and moves only on "+N" steps.
    // ValueAges reads it through the lambda below, so every age and stale mark follows from the
    // script alone.
    qint64 now = 0;
    // The lambda captures this, so a copied or moved Wire would still read the original's clock.
    // Each test keeps its Wire where it was built.
    ValueAges ages{[this] { return now; }};

    // Steps are applied in order. Any step that is neither "lost" nor starts with '+' is taken as
    // a traffic line.
    void run(const QStringList& script) {
        for (const QString& step : script) {
            if (step == "lost") {
                ages.linkLost();
            } else if (step.startsWith('+')) {
                // "+250" moves the clock on by 250 ms. Text that does not parse as a number adds
                // 0.
                now += step.mid(1).toLongLong();
            } else {
                TrafficLine line;
                const bool dropped = step.startsWith('!');
                // The leading '!' is stripped, so a dropped reply parses exactly like a heard one
                // and differs only in its mark.
                const QString rest = dropped ? step.mid(1) : step;
                // Only '>' means sent. Every other first character, '<' included, counts as
                // received.
                line.direction =
                    rest.startsWith('>') ? TrafficDirection::Sent : TrafficDirection::Received;
                // mid(2) drops the direction sign and the space: "> POS" records the bytes "POS",
                // and "> SPD 100," records "SPD 100,".
                line.bytes = rest.mid(2).toLatin1();
                line.mark = dropped ? TrafficMark::Late : TrafficMark::None;
                ages.lineRecorded(line);
            }
        }
    }
};

const QString kPosReply = "< POS +00000010,+00000020";
const QString kSpdReply = "< SPD 00000100,00000000";

}  // namespace

class TestValueAges : public QObject {
    Q_OBJECT
private slots:
    void staleAndAge_data();
    void staleAndAge();
    void signalsOnlyOnChange();
};

void TestValueAges::staleAndAge_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("positions");
    QTest::addColumn<bool>("speeds");
    QTest::addColumn<bool>("lamps");
    QTest::addColumn<qint64>("positionAgeMs");

    QTest::newRow("answered polls are live")
        << QStringList{"> POS", kPosReply, "+250", "> POS", kPosReply} << false << false << false
        << qint64(0);
    // The reply comes at 0 ms and the poll at 100 goes unanswered. The poll at 350 finds it still
    // unanswered and marks positions stale. After +650 the clock reads 1000, which is the age of
    // the last reply.
    QTest::newRow("the next poll with the last unanswered: stale")
        << QStringList{"> POS", kPosReply, "+100", "> POS", "+250", "> POS", "+650"} << true
        << false << false << qint64(1000);
    // At 150 ms the reply is 150 ms old, yet the age reads 0, because a display that is not stale
    // reports no age.
    QTest::newRow("one unanswered poll still waiting is not yet stale")
        << QStringList{"> POS", kPosReply, "+100", "> POS", "+50"} << false << false << false
        << qint64(0);
    QTest::newRow("a good reply makes it live again")
        << QStringList{"> POS", kPosReply, "> POS", "> POS", "+300", kPosReply} << false << false
        << false << qint64(0);
    // The marked reply does not count as an answer, so the next poll finds the earlier one
    // unanswered. The age is 400 ms, counted from the good reply at 0.
    QTest::newRow("a dropped reply is no answer")
        << QStringList{"> POS", kPosReply, "> POS", "!" + kPosReply, "+400", "> POS"} << true
        << false << false << qint64(400);
    // Without any reply, neither repeated polls nor a lost link make a display stale.
    QTest::newRow("no value yet: never stale")
        << QStringList{"> POS", "> POS", "> POS", "lost"} << false << false << false << qint64(0);
    // Losing the link marks positions, speeds and the lamps stale at once, with no unanswered poll
    // needed. Here the INR reply is what gives the lamps a value.
    QTest::newRow("link lost: every display with a value")
        << QStringList{"> POS",   kPosReply,      "> SPD", kSpdReply,
                       "> INR X", "< INR X 0000", "+2000", "lost"}
        << true << true << true << qint64(2000);
    // SPD lines that carry values are not counted as polls, so they never leave a poll unanswered.
    QTest::newRow("speed set is no poll")
        << QStringList{"> SPD", kSpdReply, "> SPD 100,", "> SPD 200,"} << false << false << false
        << qint64(0);
    QTest::newRow("error code poll unanswered: lamps stale")
        << QStringList{"> ERD X", "< ERD X 00", "> ERD X", "> ERD X"} << false << false << true
        << qint64(0);
    // Staleness is tracked per command. The POS poll at 500 goes unanswered, and the next POS
    // finds it so, while SPD is answered in between. Only positions turn stale, 2000 ms after
    // their reply at 0.
    QTest::newRow("per poll: silent POS, answered SPD")
        << QStringList{"> POS", kPosReply, "> SPD",   kSpdReply, "+500",
                       "> POS", "> SPD",   kSpdReply, "> POS",   "+1500"}
        << true << false << false << qint64(2000);
}

void TestValueAges::staleAndAge() {
    QFETCH(QStringList, script);
    QFETCH(bool, positions);
    QFETCH(bool, speeds);
    QFETCH(bool, lamps);
    QFETCH(qint64, positionAgeMs);
    // Each row gets a fresh Wire, so the clock and all state start from zero.
    Wire wire;
    wire.run(script);
    QCOMPARE(wire.ages.isStale(AgedDisplay::Positions), positions);
    QCOMPARE(wire.ages.isStale(AgedDisplay::Speeds), speeds);
    QCOMPARE(wire.ages.isStale(AgedDisplay::Lamps), lamps);
    QCOMPARE(wire.ages.ageMs(AgedDisplay::Positions), positionAgeMs);
}

void TestValueAges::signalsOnlyOnChange() {
    // The windows restyle on each signal: one when stale, one when live again,
    // none for every further unanswered poll.
    Wire wire;
    QSignalSpy spy(&wire.ages, &ValueAges::staleChanged);
    wire.run(
        {"> POS", kPosReply, "> POS", "> POS", "> POS", "> POS", "lost", kPosReply, kPosReply});
    // Four unanswered polls and then the lost link give one stale signal. The first reply gives
    // one live signal and the second reply gives none. Argument 0 is the display and argument 1
    // the stale flag.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[0][1].toBool(), true);
    QCOMPARE(spy[1][1].toBool(), false);
    QCOMPARE(spy[1][0].value<AgedDisplay>(), AgedDisplay::Positions);
}

QTEST_GUILESS_MAIN(TestValueAges)
#include "tst_value_ages.moc"

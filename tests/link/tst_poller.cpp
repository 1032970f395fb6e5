/*
 * Checks the poller, which walks a fixed cycle of ten slots on Timer1, sending one poll in each
 * slot that is not skipped and waiting for its reply. It covers the slot order for each model, the
 * pacing of the timer, how few events steady polling takes, the no-reply count that raises 408,
 * pausing and resuming, and the busy checks made before a drive. Fixture puts a Host on line with
 * a FakeSerialPort whose responder answers each known poll from a table, unless the command is
 * listed in silentTo. Tests either step the poller one tick at a time with tick() or enable its
 * timer and wait for writes.
 */
#include <QtTest>

#include "FakeSerialPort.h"
#include "PollCycles.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "base/EventWait.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"

using namespace kx4;
using kx4test::cell;

namespace {

// A host on line with a controller that answers every poll at once, except
// the commands it is told to leave unanswered.
struct Fixture {
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    ParameterStore parameters;
    // Host takes references to the members above, so they must be declared first.
    Host host{port, prompter, parameters};
    // Commands the responder leaves unanswered even when the table has a reply; tests add and
    // remove entries while they run.
    QStringList silentTo;
    // Canned reply for each command. A command missing here also goes unanswered, and tests may
    // overwrite entries.
    QHash<QString, QString> replies{
        {"POS", "POS 00000000,00000000"},
        {"SPD", "SPD 00000000,00000000"},
        {"IDC X", "IDC X00"},
        {"IDC Y", "IDC Y00"},
        {"INR X", "INR X0000, 0000"},
        {"INR Y", "INR Y0000, 0000"},
        {"ERD X", "ERD X0000"},
        {"ERD Y", "ERD Y0000"},
    };

    explicit Fixture(const QString& model) {
        // Opens the port and marks VER heard so the link will write, then sets the model, which
        // decides whether the Y polls run.
        port.open(QStringLiteral("/dev/fake"), 9600);
        host.link.versionHeard();
        host.dispatcher.setModelName(model);
        host.display.setOnLine(true);
        // Reads silentTo and replies at each write, so later changes to either take effect at
        // once.
        port.setResponder([this](const QString& line) {
            if (silentTo.contains(line) || !replies.contains(line)) return QStringList{};
            return QStringList{replies.value(line)};
        });
    }

    // One tick of Timer1, then until the poll is answered or dropped. Returns
    // what the tick wrote (empty for a skipped slot).
    QString tick() {
        const qsizetype before = port.written.size();
        host.poller.Timer1Tick();
        // Waits up to 500 ms for the poll to be answered or dropped, so the next tick starts with
        // nothing outstanding.
        WaitUntil([this] { return !host.state.PollWaiting(); }, 500);
        return port.written.size() > before ? port.written.last() : QString();
    }

    // Whole poll cycles with the position polls unanswered.
    void unansweredCycles(int cycles) {
        // Silences POS only for these cycles, so later ticks get answers again.
        silentTo << QStringLiteral("POS");
        kx4test::unansweredPollCycles(host, cycles);
        silentTo.removeAll(QStringLiteral("POS"));
    }
};

}  // namespace

class TestPoller : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class, unlike a per-test init.
    void initTestCase() { kx4test::isolateSettings(); }

    void cycleTickByTick_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("programStartedX");
        QTest::addColumn<QStringList>("ticks");
        // Read by slot: 0 POS, 1 SPD, 2 IDC X only once the X program has started, 3 nothing in
        // every row, 4 POS, 5 SPD, 6 INR X, 7 INR Y only on two axes, 8 ERD X, 9 ERD Y only on two
        // axes.
        QTest::newRow("1-axis") << "KX4S1A" << false
                                << QStringList{"POS", "SPD",   "", "",      "POS",
                                               "SPD", "INR X", "", "ERD X", ""};
        QTest::newRow("2-axis") << "KX4S2AU" << false
                                << QStringList{"POS", "SPD",   "",      "",      "POS",
                                               "SPD", "INR X", "INR Y", "ERD X", "ERD Y"};
        QTest::newRow("2-axis, X program started")
            << "KX4S2AU" << true << QStringList{"POS", "SPD",   "IDC X", "",      "POS",
                                                "SPD", "INR X", "INR Y", "ERD X", "ERD Y"};
    }
    void cycleTickByTick() {
        Fixture f(cell<QString>("model"));
        f.host.run.setPrgStarted(X, cell<bool>("programStartedX"));
        QStringList sent;
        // Eleven ticks: the ten slots and then the first slot of the next cycle.
        for (int i = 0; i < 11; ++i) sent << f.tick();
        QCOMPARE(sent.mid(0, 10), cell<QStringList>("ticks"));
        QCOMPARE(sent.last(), QStringLiteral("POS"));  // the cursor wraps to slot 0
    }

    void timerPollsContinuously() {
        Fixture f(QStringLiteral("KX4S2AU"));
        // A 5 ms interval reaches two whole cycles quickly.
        f.host.poller.setPollInterval(5);
        f.host.poller.setPollingEnabled(true);
        QVERIFY(WaitUntil([&] { return f.port.written.size() >= 16; }, 5000));
        f.host.poller.PausePolling();
        // The two-axis cycle as it appears on the wire, with slots 2 and 3 skipped because no
        // program is started.
        const QStringList cycle{"POS", "SPD", "POS", "SPD", "INR X", "INR Y", "ERD X", "ERD Y"};
        QCOMPARE(f.port.written.mid(0, 16), cycle + cycle);
    }

    // Steady polling wakes the program only to send a poll and to hear its
    // reply: one timer event per poll (a skipped slot takes its tick without
    // a wake-up of its own, nothing times an answered poll) and the replies
    // handled as they are heard, without a posted event each.
    void pollingWakesOnlyToSendAndHear_data() {
        QTest::addColumn<QString>("model");
        QTest::newRow("1-axis") << "KX4S1A";
        QTest::newRow("2-axis") << "KX4S2AU";
    }
    void pollingWakesOnlyToSendAndHear() {
        Fixture f(cell<QString>("model"));
        struct Count : QObject {
            const QObject* port = nullptr;
            int timers = 0;
            int posted = 0;
            bool eventFilter(QObject* receiver, QEvent* event) override {
                // The fake port's own deliveries stand for the port's notifier.
                if (receiver == port) return false;
                // Timer events are counted against the polls sent.
                if (event->type() == QEvent::Timer) ++timers;
                // MetaCall events are queued slot calls; none are expected, so replies must be
                // handled straight from the port's delivery.
                if (event->type() == QEvent::MetaCall) ++posted;
                return false;
            }
        } count;
        count.port = &f.port;
        f.host.poller.setPollInterval(10);
        f.host.poller.setPollingEnabled(true);
        // Lets polling settle for one cycle's worth of writes before counting starts.
        QVERIFY(WaitUntil([&] { return f.port.written.size() >= 8; }, 5000));
        const qsizetype before = f.port.written.size();
        // A filter on the application sees events for every object.
        QCoreApplication::instance()->installEventFilter(&count);
        QVERIFY(WaitUntil([&] { return f.port.written.size() >= before + 40; }, 5000));
        QCoreApplication::instance()->removeEventFilter(&count);
        const qsizetype polls = f.port.written.size() - before;
        f.host.poller.PausePolling();
        // A one-axis cycle sends 6 polls in 10 slots, so 40 polls take about 67 ticks. The limit
        // of 41 timer events shows that a skipped slot's tick costs no timer event of its own.
        QVERIFY2(count.timers <= polls + 1,
                 qPrintable(
                     QStringLiteral("%1 timer events for %2 polls").arg(count.timers).arg(polls)));
        QCOMPARE(count.posted, 0);
        // The poll cycle itself is the same.
        const QStringList cycle =
            cell<QString>("model") == QLatin1String("KX4S1A")
                ? QStringList{"POS", "SPD", "POS", "SPD", "INR X", "ERD X"}
                : QStringList{"POS", "SPD", "POS", "SPD", "INR X", "INR Y", "ERD X", "ERD Y"};
        QCOMPARE(f.port.written.mid(0, 2 * cycle.size()), cycle + cycle);
    }

    // Slots that send nothing still take their tick of Timer1: the pace of
    // the lines on the wire is that of the ticks.
    void skippedSlotsKeepTheirTicks() {
        Fixture f(QStringLiteral("KX4S1A"));
        QElapsedTimer clock;
        QList<qint64> sentAt;
        f.port.setResponder([&](const QString& line) {
            // Records when each line is written, measured from the moment polling is enabled.
            sentAt << clock.elapsed();
            return f.replies.contains(line) ? QStringList{f.replies.value(line)} : QStringList{};
        });
        f.host.poller.setPollInterval(40);
        clock.start();
        f.host.poller.setPollingEnabled(true);
        QVERIFY(WaitUntil([&] { return sentAt.size() >= 7; }, 5000));
        f.host.poller.PausePolling();
        // POS, SPD, (2), (3), POS, SPD, INR X, (7), ERD X, (9), POS: ticks 1, 2, 5, 6, 7, 9,
        // 11, none of them early by more than a coarse timer's 5 %.
        const QList<int> ticks{1, 2, 5, 6, 7, 9, 11};
        // For example, the seventh line is tick 11 and must come no earlier than 11 × 40 × 92 /
        // 100 = 404 ms.
        for (int i = 0; i < ticks.size(); ++i)
            QVERIFY2(sentAt[i] >= ticks[i] * 40 * 92 / 100,
                     qPrintable(QStringLiteral("line %1 at %2 ms").arg(i).arg(sentAt[i])));
    }

    void silentPositionsRaise408OnTheSixthCycle_data() {
        QTest::addColumn<bool>("answersPos");
        QTest::newRow("POS answered") << true;
        QTest::newRow("POS never answered") << false;
    }
    void silentPositionsRaise408OnTheSixthCycle() {
        Fixture f(QStringLiteral("KX4S1A"));
        if (!cell<bool>("answersPos")) f.silentTo << QStringLiteral("POS");
        // Fifty ticks are five whole cycles. With POS silent each of them misses both position
        // polls, yet no error is raised yet.
        for (int i = 0; i < 50; ++i) f.tick();
        QCOMPARE(f.host.display.errorCode(), QString());
        QVERIFY(f.host.state.Connected());
        // Enables the timer so the check below can see the 408 path turn it off again.
        f.host.poller.setPollingEnabled(true);
        f.tick();  // slot 0 of the sixth cycle
        if (cell<bool>("answersPos")) {
            QCOMPARE(f.host.display.errorCode(), QString());
            return;
        }
        QCOMPARE(f.host.display.errorCode(), QStringLiteral("408"));
        QCOMPARE(f.host.display.errorText(), QStringLiteral("There is no response."));
        QVERIFY(f.host.state.CommError());
        QVERIFY(!f.host.state.Connected());
        QVERIFY(!f.host.display.onLineShown());
        QVERIFY(!f.host.poller.pollingEnabled());
        QCOMPARE(f.host.state.NoReplyCount(), 0);
        // Ten POS writes, two in each of five cycles: slot 0 of the sixth cycle reports 408
        // instead of writing another.
        QCOMPARE(f.port.written.count(QStringLiteral("POS")), 10);
    }

    void pausePollingWaitsForTheOutstandingReply() {
        Fixture f(QStringLiteral("KX4S2AU"));
        // Replies come 30 ms late, so a poll is still outstanding when the pause is asked for.
        f.port.setReplyDelay(30);
        f.host.poller.setPollInterval(5);
        f.host.poller.setPollingEnabled(true);
        QVERIFY(WaitUntil([&] { return f.host.state.PollWaiting(); }, 1000));
        const int slot = f.host.state.PollSlot();
        f.host.poller.PausePolling();
        // PausePolling returns only once the slot it found outstanding has been answered.
        QVERIFY(f.host.state.PollReplied()[slot]);
        const qsizetype sent = f.port.written.size();
        // No write in the following 100 ms shows the timer is stopped.
        WaitFor(100);
        QCOMPARE(f.port.written.size(), sent);
    }

    // With no poll outstanding the wait still makes one pass of event
    // processing: a late reply already received is dispatched before the
    // caller sends its command, and the wait does not run into its 100 ms.
    void waitPollReplyWithNothingOutstandingMakesOnePass() {
        Fixture f(QStringLiteral("KX4S2AU"));
        const ControllerState& st = f.host.state;
        f.silentTo << QStringLiteral("POS");
        QCOMPARE(f.tick(), QStringLiteral("POS"));  // the poll was dropped after its 80 ms
        QVERIFY(!st.PollWaiting() && st.PollSlot() == 0 && !st.PollReplied()[0]);
        // 000003E8 in hexadecimal is 1000, shown below as "1,000".
        f.port.feed("POS 000003E8,00000000\r");  // its answer comes late
        f.host.poller.PausePolling();
        QCOMPARE(f.host.status.position(X), QStringLiteral("1,000"));
        QVERIFY(st.PollReplied()[0]);
        // The wait ended without running into its time limit.
        QVERIFY(!st.PollEndTimeout());
    }

    void restartOnlyOnLine_data() {
        QTest::addColumn<bool>("onLine");
        QTest::addColumn<bool>("statusStart");
        QTest::newRow("resume on line") << true << false;
        QTest::newRow("resume off line") << false << false;
        QTest::newRow("status start on line") << true << true;
        QTest::newRow("status start off line") << false << true;
    }
    void restartOnlyOnLine() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.host.display.setOnLine(cell<bool>("onLine"));
        f.unansweredCycles(4);
        QCOMPARE(f.host.state.NoReplyCount(), 4);
        // Both restart paths enable polling only when the display shows on line.
        if (cell<bool>("statusStart"))
            f.host.poller.GetStatusStart();
        else
            f.host.poller.ResumePolling();
        QCOMPARE(f.host.poller.pollingEnabled(), cell<bool>("onLine"));
        // GetStatusStart also resets the no-reply count; ResumePolling keeps it.
        QCOMPARE(f.host.state.NoReplyCount(), cell<bool>("statusStart") ? 0 : 4);
    }

    void busyChecks_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<QString>("axes");
        QTest::addColumn<QList<bool>>("busyPaused");  // busy X, busy Y, paused X
        QTest::addColumn<QString>("replyX");          // empty: no answer
        QTest::addColumn<QString>("replyY");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("busyAfter");
        const QString idleX = QStringLiteral("INR X0000, 0000");
        const QString busyX = QStringLiteral("INR X0800, 0000");
        const QString pausedX = QStringLiteral("INR X1800, 0000");
        const QString busyY = QStringLiteral("INR Y0800, 0000");
        const QString x501 = QStringLiteral("X Axis is already driving now.");
        // With neither axis marked busy, nothing is asked and the check passes. It leaves both
        // axes marked busy for the coming drive.
        QTest::newRow("both idle: nothing asked")
            << false << "XY" << QList<bool>{false, false, false} << idleX << "" << true
            << QStringList{} << ""
            << "" << QList<bool>{true, true};
        // An axis marked busy is asked again with INR; an idle reply lets the check pass.
        QTest::newRow("X marked busy, idle in fact")
            << false << "X" << QList<bool>{true, false, false} << idleX << "" << true
            << QStringList{"INR X"} << ""
            << "" << QList<bool>{true, false};
        QTest::newRow("X still driving")
            << false << "X" << QList<bool>{true, false, false} << busyX << "" << false
            << QStringList{"INR X"} << "501" << x501 << QList<bool>{true, false};
        // No reply counts as still driving and gives 501.
        QTest::newRow("X silent") << false << "X" << QList<bool>{true, false, false} << ""
                                  << "" << false << QStringList{"INR X"} << "501" << x501
                                  << QList<bool>{true, false};
        // Only the axis marked busy is asked. Y's busy reply gives 502, and X, not being asked,
        // stays unmarked.
        QTest::newRow("Y still driving")
            << false << "XY" << QList<bool>{false, true, false} << idleX << busyY << false
            << QStringList{"INR Y"} << "502"
            << "Y Axis is already driving now." << QList<bool>{false, true};
        // For a drive, a paused axis counts as busy.
        QTest::newRow("drive: paused counts busy")
            << false << "X" << QList<bool>{true, false, true} << pausedX << "" << false
            << QStringList{"INR X"} << "501" << x501 << QList<bool>{true, false};
        // For a program, an axis already known to be paused passes without any INR.
        QTest::newRow("program: paused passes unasked")
            << true << "X" << QList<bool>{true, false, true} << busyX << "" << true << QStringList{}
            << ""
            << "" << QList<bool>{true, false};
        QTest::newRow("program: fresh reply paused")
            << true << "X" << QList<bool>{true, false, false} << pausedX << "" << true
            << QStringList{"INR X"} << ""
            << "" << QList<bool>{true, false};
    }
    void busyChecks() {
        Fixture f(QStringLiteral("KX4S2AU"));
        const auto setUp = cell<QList<bool>>("busyPaused");
        // Sets the pause bit from a reply before the busy flags are set.
        if (setUp[2]) f.host.dispatcher.ParseReply(QStringLiteral("INR X1800, 0000"));  // paused
        f.host.poller.statusHeard(X, setUp[0]);
        f.host.poller.statusHeard(Y, setUp[1]);
        QCOMPARE(f.host.state.PauseBit()[X], setUp[2]);
        f.replies[QStringLiteral("INR X")] = cell<QString>("replyX");
        f.replies[QStringLiteral("INR Y")] = cell<QString>("replyY");
        // An empty reply in the row means the axis is left silent.
        if (cell<QString>("replyX").isEmpty()) f.silentTo << QStringLiteral("INR X");
        const QString axes = cell<QString>("axes");
        const bool passed = cell<bool>("program") ? f.host.poller.CheckDriveNowPrg(axes)
                                                  : f.host.poller.CheckDriveNow(axes);
        QCOMPARE(passed, cell<bool>("passes"));
        QCOMPARE(f.port.written, cell<QStringList>("sent"));
        QCOMPARE(f.host.display.errorCode(), cell<QString>("code"));
        QCOMPARE(f.host.display.errorText(), cell<QString>("text"));
        // The communication error is set exactly when the check fails.
        QCOMPARE(f.host.state.CommError(), !passed);
        const auto busyAfter = cell<QList<bool>>("busyAfter");
        QCOMPARE(f.host.state.AxisBusy()[X], busyAfter[0]);
        QCOMPARE(f.host.state.AxisBusy()[Y], busyAfter[1]);
    }
};

QTEST_MAIN(TestPoller)
#include "tst_poller.moc"

/*
 * Checks how an INR status reply is read into busy, paused and lamp states, and how a whole host
 * reacts to a stream of such replies. The table-driven test calls ReadStatusWords directly, with
 * per-axis active levels supplied by AxisLevels. The other tests build a Host over a fake serial
 * port through Fixture and feed reply lines straight to the dispatcher. They watch lamp changes
 * through a QSignalSpy and run signals through Recorder. Recorder also sets the auto-run flags the
 * panel would set, so each later reply sees the flags the earlier replies caused.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "link/StatusWords.h"
#include "parameters/ParameterStore.h"

using namespace kx4;

namespace {

// Active levels chosen per axis: one item for every mode and home box of the axis.
class AxisLevels : public ActiveLevels {
public:
    // limitX defaults to -2, which the row table uses to mean that the X limit item simply follows
    // x.
    AxisLevels(int x, int y, int limitX = -2) : items_{x, y}, limitX_(limitX) {}
    int modeItem(int axis, int index) const override {
        // Only X mode index 1 takes the row's own limit item, and only when one was given; every
        // other mode box and every home box of an axis shares that axis's single item.
        return axis == X && index == 1 && limitX_ != -2 ? limitX_ : items_[axis];
    }
    int homeItem(int axis, int) const override { return items_[axis]; }

private:
    // Indexed directly by the axis value passed to modeItem and homeItem, so the axis must be a
    // valid index into these two entries.
    std::array<int, 2> items_;
    int limitX_;
};

// Packs a lamp array into an int, with bit i set when lamp i is lit, so a whole array fits one
// table column; for example {true, false, true} gives 1 | 4 = 5.
template <std::size_t N>
int maskOf(const std::array<bool, N>& lamps) {
    int mask = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (lamps[i]) mask |= 1 << i;
    return mask;
}

// Records the run signals the status words emit, and plays the part of the
// panel's reactions in setting the flags that say an own run is followed.
struct Recorder {
    // Holds one "name argument" entry per signal, in the order the signals arrive, so a test can
    // assert both which signals came and in what sequence.
    QStringList calls;
    explicit Recorder(RunState& run) {
        using Setter = void (RunState::*)(int, bool);
        // Connects one int-carrying RunState signal. When a setter is given, the lambda calls it
        // with the signal's axis and the given value after recording, so a Running signal sets its
        // flag true and an Ended signal, using the default false, clears it.
        const auto record = [this, &run](auto signal, const char* name, Setter set = nullptr,
                                         bool value = false) {
            QObject::connect(&run, signal, [this, &run, name, set, value](int a) {
                calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(a);
                if (set) (run.*set)(a, value);
            });
        };
        record(&RunState::programHomeCompleted, "programHomeCompleted");
        record(&RunState::driveCompleted, "driveCompleted");
        record(&RunState::ownProgramReported, "ownProgramReported");
        record(&RunState::controllerProgramRunning, "controllerProgramRunning",
               &RunState::setAutoPrgActive, true);
        record(&RunState::controllerProgramEnded, "controllerProgramEnded",
               &RunState::setAutoPrgActive);
        record(&RunState::controllerHomeRunning, "controllerHomeRunning",
               &RunState::setAutoHomeActive, true);
        record(&RunState::controllerHomeEnded, "controllerHomeEnded", &RunState::setAutoHomeActive);
        // ownRunStarted carries no axis argument, so it cannot go through record and is connected
        // on its own.
        QObject::connect(&run, &RunState::ownRunStarted, [this] { calls << "ownRunStarted"; });
    }
};

// Members are built in declaration order, so host is constructed after the port, prompter and
// parameters it is given, and recorder and lamps can attach to host members because they come
// after host.
struct Fixture {
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    ParameterStore parameters;
    Host host{port, prompter, parameters};
    Recorder recorder{host.run};
    QSignalSpy lamps{&host.status, &StatusDisplay::lampChanged};
    // Each fixture starts as the two-axis model; yReplyOnOneAxisModelStillLightsYLamps replaces
    // the name afterwards.
    Fixture() { host.dispatcher.setModelName(QStringLiteral("KX4S2AU")); }
    // Hands the line directly to the dispatcher's parser, so the fake port sees no traffic for
    // these replies.
    void reply(const char* line) { host.dispatcher.ParseReply(QLatin1String(line)); }
    // Each lampChanged emission carries the group in args[0] and the lamp index in args[1];
    // indexes are returned in emission order with repeats kept, so a lamp that changes twice
    // appears twice.
    QList<int> changedLamps(LampGroup group) const {
        QList<int> indexes;
        for (const QVariantList& args : lamps)
            if (args[0].value<LampGroup>() == group) indexes << args[1].toInt();
        return indexes;
    }
    int lampChanges(LampGroup group) const { return int(changedLamps(group).size()); }
};

}  // namespace

class TestStatusWords : public QObject {
    Q_OBJECT
private slots:
    // Qt runs initTestCase once before any test function in this class.
    void initTestCase() { kx4test::isolateSettings(); }

    void reading_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("xLevel");  // item of every X box (0 Low, 1 High, -1 none)
        QTest::addColumn<int>("yLevel");
        QTest::addColumn<int>("xLimitLevel");  // -2: as xLevel
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("inputs");   // lit input lamps, bit per lamp
        QTest::addColumn<int>("outputs");  // Out0, Drive, Error
        QTest::addColumn<int>("cn3");
        QTest::addColumn<bool>("ownHome");
        QTest::addColumn<bool>("ownProgram");
        QTest::newRow("busy, Low inputs at 0 lit")
            << "INR X0800, 0000" << 0 << 0 << -2 << true << false << 0xFF << 0 << 0x3F3F << false
            << false;
        QTest::newRow("Low inputs at 1 dark, EMG at 1 dark")
            << "INR X00FF, 0000" << 0 << 0 << -2 << false << false << 0x00 << 0 << 0x3F3F << false
            << false;
        QTest::newRow("High inputs at 1 lit") << "INR X007F, FFFF" << 1 << 1 << -2 << false << false
                                              << 0xFF << 0 << 0 << true << true;
        QTest::newRow("no choice counts as High") << "INR X0001, 0000" << -1 << -1 << -2 << false
                                                  << false << 0x81 << 0 << 0x3F3F << false << false;
        QTest::newRow("limit box rules both limits")
            << "INR X0010, 0000" << 0 << 0 << 1 << false << false << 0xDF << 0 << 0x3F3F << false
            << false;
        QTest::newRow("Y reply reads the Y boxes")
            << "INR Y0000, 0000" << 0 << 1 << -2 << false << false << 0x80 << 0 << 0x3F3F << false
            << false;
        QTest::newRow("outputs and a negative word")
            << "INR YE000, 0000" << 0 << 0 << -2 << false << false << 0xFF << 0x7 << 0x3F3F << false
            << false;
        QTest::newRow("paused program") << "INR X1800, 0000" << 0 << 0 << -2 << true << true << 0xFF
                                        << 0 << 0x3F3F << false << false;
        // 0x3F3F sets twelve bits, bits 0 to 5 and 8 to 13, which matches the twelve Cn3Input lamp
        // changes the host tests count.
        QTest::newRow("CN3 lit at 0, unlamped bits ignored")
            << "INR X0000, C0C0" << 0 << 0 << -2 << false << false << 0xFF << 0 << 0x3F3F << true
            << true;
        QTest::newRow("CN3 mixed") << "INR X0000, 0A05" << 0 << 0 << -2 << false << false << 0xFF
                                   << 0 << 0x353A << false << false;
        QTest::newRow("own home only") << "INR X0000, 4000" << 0 << 0 << -2 << false << false
                                       << 0xFF << 0 << 0x3F3F << true << false;
        QTest::newRow("words not hexadecimal read as 0")
            << "INR XZZZZ, ZZZZ" << 0 << 0 << -2 << false << false << 0xFF << 0 << 0x3F3F << false
            << false;
    }
    // Works on the reply text alone, with no Host involved; each lamp array is compared through
    // maskOf against the row's integer column.
    void reading() {
        using kx4test::cell;
        const AxisLevels levels(cell<int>("xLevel"), cell<int>("yLevel"), cell<int>("xLimitLevel"));
        const StatusReading r = ReadStatusWords(cell<QString>("line"), levels);
        QCOMPARE(r.busy, cell<bool>("busy"));
        QCOMPARE(r.paused, cell<bool>("paused"));
        QCOMPARE(maskOf(r.inputLamps), cell<int>("inputs"));
        QCOMPARE(maskOf(r.outputLamps), cell<int>("outputs"));
        QCOMPARE(maskOf(r.cn3Lamps), cell<int>("cn3"));
        QCOMPARE(r.ownHome, cell<bool>("ownHome"));
        QCOMPARE(r.ownProgram, cell<bool>("ownProgram"));
    }

    void busyThenIdleRunsTheCompletionRules() {
        Fixture f;
        const ControllerState& st = f.host.state;
        // Marks X as asked; the reply below must clear that pending mark while setting the busy
        // state.
        f.host.poller.CheckDriveNowSendINR(QStringLiteral("X"));  // asked, and no answer yet
        QVERIFY(st.InrPending()[X]);
        // Setting the run lock here lets the test see that it survives X going idle while Y is
        // still counted as busy.
        f.host.run.setRunLock(true);
        f.reply("INR X0800, 0000");
        QVERIFY(st.AxisBusy()[X]);
        QVERIFY(!st.InrPending()[X]);
        QVERIFY(f.recorder.calls.isEmpty());
        QCOMPARE(f.lampChanges(LampGroup::Run), 1);
        QCOMPARE(f.lampChanges(LampGroup::XInput), 8);  // Low inputs at 0, and EMG at 0, all lit

        // An identical reply changes no lamp, so the spy total stays at what the first reply
        // produced.
        f.reply("INR X0800, 0000");
        QCOMPARE(f.lamps.size(), 1 + 8 + 12);  // nothing repeated; the CN3 lamps lit once

        f.host.poller.statusHeard(Y, true);
        f.reply("INR X0000, 0000");
        // The busy-to-idle change of X raises programHomeCompleted and driveCompleted for axis 0,
        // in that order, and the Run lamp changes a second time.
        QCOMPARE(f.recorder.calls, (QStringList{"programHomeCompleted 0", "driveCompleted 0"}));
        QVERIFY(!st.AxisBusy()[X]);
        QVERIFY2(f.host.run.RunLock(), "Y still busy");
        QCOMPARE(f.lampChanges(LampGroup::Run), 2);

        // After beginOwnRunDisplay, the idle reply of Y raises only driveCompleted with no
        // programHomeCompleted, and with no axis left busy the run lock is released.
        f.host.run.beginOwnRunDisplay();
        f.recorder.calls.clear();
        f.reply("INR Y0000, 0000");
        QCOMPARE(f.recorder.calls, QStringList{"driveCompleted 1"});
        QVERIFY(!f.host.run.RunLock());
    }

    // Each axis letter owns its own bits of the output image: the Y reply puts its bit at 1024
    // (lamp 5), while the X reply adds 2 and 1 (lamps 0 and 1). The final Y0000 therefore clears
    // only 1024 and leaves 3.
    void outputImageFollowsTheReplies() {
        Fixture f;
        const ControllerState& st = f.host.state;
        f.reply("INR Y8000, 0000");
        QCOMPARE(st.OutputBits(), 1024);
        QCOMPARE(f.changedLamps(LampGroup::Output), QList<int>{5});
        f.reply("INR Y8000, 0000");
        QCOMPARE(st.OutputBits(), 1024);
        QCOMPARE(f.lampChanges(LampGroup::Output), 1);
        f.reply("INR X6000, 0000");
        QCOMPARE(st.OutputBits(), 1024 + 2 + 1);
        f.reply("INR Y0000, 0000");
        QCOMPARE(st.OutputBits(), 3);
        QCOMPARE(f.changedLamps(LampGroup::Output), (QList<int>{5, 0, 1, 5}));
    }

    // The CN3 word FFFF starts both an own program and an own home. Recorder sets AutoPrgActive
    // and AutoHomeActive on the Running signals, so the repeated reply raises only driveCompleted
    // and ownProgramReported. The 0000 reply then raises the two Ended signals.
    void ownRunsStartAndEndInOrder() {
        Fixture f;
        f.reply("INR X0000, FFFF");
        QCOMPARE(f.recorder.calls,
                 (QStringList{"programHomeCompleted 0", "driveCompleted 0", "ownRunStarted",
                              "controllerProgramRunning 0", "ownProgramReported 0",
                              "controllerHomeRunning 0"}));
        QVERIFY(f.host.run.AutoStartBusy());
        QCOMPARE(f.lampChanges(LampGroup::Cn3Input), 0);  // all dark, as they started

        f.recorder.calls.clear();
        f.reply("INR X0000, FFFF");
        QCOMPARE(f.recorder.calls, (QStringList{"driveCompleted 0", "ownProgramReported 0"}));

        f.recorder.calls.clear();
        f.reply("INR X0000, 0000");
        QCOMPARE(f.recorder.calls, (QStringList{"driveCompleted 0", "controllerProgramEnded 0",
                                                "controllerHomeEnded 0"}));
        // Going from all bits set to none changes all twelve CN3 lamps at once.
        QCOMPARE(f.lampChanges(LampGroup::Cn3Input), 12);
    }

    // Axis index A is 1 for any letter but "X"; the flags of the letter
    // (AxisBusy, InrPending, the poll slot) and the output image change only
    // for "X" and "Y".
    void otherLetterUsesIndexOneButLeavesTheLetterFlags() {
        // Both axes are marked as heard and as asked before the reply, so the test can show that a
        // Z reply leaves these letter flags as they were.
        Fixture f;
        const ControllerState& st = f.host.state;
        for (int a : {X, Y}) {
            f.host.poller.statusHeard(a, true);
            f.host.poller.CheckDriveNowSendINR(axisLetter(a));  // asked, and no answer yet
        }
        f.reply("INR Z1800, 0000");
        QCOMPARE(st.AxisBusy()[X], true);
        QCOMPARE(st.AxisBusy()[Y], true);
        QCOMPARE(st.InrPending()[X], true);
        QCOMPARE(st.InrPending()[Y], true);
        QVERIFY(!st.PollReplied()[6] && !st.PollReplied()[7]);
        // The Z reply counts as axis index 1, so only the Y Run lamp and Y pause bit change, and
        // the eight lamps lit are the Y inputs.
        QCOMPARE(f.changedLamps(LampGroup::Run), QList<int>{Y});
        QVERIFY(st.PauseBit()[Y] && !st.PauseBit()[X]);
        QCOMPARE(f.lampChanges(LampGroup::YInput), 8);
        QCOMPARE(f.lampChanges(LampGroup::XInput), 0);

        // Even with X and Y still flagged busy, the idle Z reply raises the completion signals for
        // index 1, while the lock stays set.
        f.host.run.setRunLock(true);
        f.reply("INR ZE000, 0000");  // outputs: only "X" and "Y" replies touch the image
        QCOMPARE(st.OutputBits(), 0);
        QCOMPARE(f.lampChanges(LampGroup::Output), 0);
        QCOMPARE(f.recorder.calls, (QStringList{"programHomeCompleted 1", "driveCompleted 1"}));
        QVERIFY2(f.host.run.RunLock(), "X and Y are still marked busy");
    }

    // The one-axis model name does not stop a Y reply from lighting the Y input lamps or from
    // clearing the Y pending mark.
    void yReplyOnOneAxisModelStillLightsYLamps() {
        Fixture f;
        f.host.dispatcher.setModelName(QStringLiteral("KX4S1A"));
        f.host.poller.CheckDriveNowSendINR(QStringLiteral("Y"));
        f.reply("INR Y0000, 0000");
        QCOMPARE(f.lampChanges(LampGroup::YInput), 8);
        QCOMPARE(f.lampChanges(LampGroup::XInput), 0);
        QVERIFY(!f.host.state.InrPending()[Y]);
    }
};

QTEST_MAIN(TestStatusWords)
#include "tst_status_words.moc"

// The one transfer engine without any window, under QCoreApplication: the
// plan of a download by sections, the order of its stages, "SET" after each
// axis, a cancel between registers, a hang-up that ends a run as a lost link
// and carries no message of its own, and the read-back.
#include <QCoreApplication>
#include <QtTest>

#include "EngineProbe.h"
#include "OnLineHost.h"
#include "base/Messages.h"
#include "files/ImageParamSettings.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Gives both axes a default parameter block and fills all 64 program registers with FFFFFFFF, so
// write lines carry values known in advance.
struct Rig : OnLineHost {
    Rig() {
        for (const QChar axis : {QChar('X'), QChar('Y')}) {
            controller.setParamBlockDefaults(axis);
            for (int r = 0; r < 64; ++r) controller.setReg(axis, r, 0xFFFFFFFFu);
        }
    }
    // Returns the lines sent, in order, without the IXR reads; these are the writes and SETs of a
    // run.
    QStringList writes() const {
        QStringList lines;
        for (const QString& line : port.written)
            if (!line.startsWith(QLatin1String("IXR"))) lines << line;
        return lines;
    }

    // Default file settings for both axes and an empty program table are the sources that
    // DownloadWrites plans from.
    ImageParamSettings settings{{DefaultAxisFileSettings(), DefaultAxisFileSettings()}};
    ProgramTable table;
    EngineProbe probe{host};
};

}  // namespace

Q_DECLARE_METATYPE(kx4::AxisSections)

class TestTransferEngine : public QObject {
    Q_OBJECT
private slots:
    void planWritesTheSectionsHeld_data();
    void planWritesTheSectionsHeld();
    void downloadStagesAndSet();
    void cancelStopsBeforeTheRegister();
    void hangUpEndsAsLinkLost_data();
    void hangUpEndsAsLinkLost();
    void unansweredNamesItsMessage();
    void readBackListsWhatDiffers();
};

void TestTransferEngine::planWritesTheSectionsHeld_data() {
    QTest::addColumn<AxisSections>("x");
    QTest::addColumn<AxisSections>("y");
    QTest::addColumn<QStringList>("expected");
    // Going by the row names, the three flags of AxisSections pick modes, home search and
    // parameters. A home search of Y writes YE4 as well as YF1.
    QTest::newRow("modes of X") << AxisSections{true, false, false} << AxisSections{}
                                << QStringList{"IHS XE4,2000", "SET X"};
    QTest::newRow("home search of Y") << AxisSections{} << AxisSections{false, true, false}
                                      << QStringList{"IHS YE4,2000", "IHS YF1,010A", "SET Y"};
    const QStringList params{
        "IHS XE6,000A",     "IHS XE8,0190",     "IHS XE9,0190",     "IHS XEA,0032", "IHS XEB,000A",
        "IHS XEC,0064",     "IHS XED,03E8",     "IHS XEE,1F40",     "IHS XEF,03E8", "IHS XF0,0014",
        "IXS X79,00000064", "IXS X7A,007FFFFF", "IXS X7B,FF800000", "IHS XF8,000A", "IHS XF9,0064",
        "IHS XFA,03E8",     "IHS XFB,0064",     "IHS XFC,03E8",     "IHS XFE,03E8"};
    QTest::newRow("parameters of X")
        << AxisSections{false, false, true} << AxisSections{} << (QStringList(params) << "SET X");
    // With no sections held, nothing is written, and there is no SET either; SET only follows an
    // axis that had writes.
    QTest::newRow("nothing") << AxisSections{} << AxisSections{} << QStringList{};
}

void TestTransferEngine::planWritesTheSectionsHeld() {
    QFETCH(AxisSections, x);
    QFETCH(AxisSections, y);
    QFETCH(QStringList, expected);
    Rig rig;
    const QList<ImageWrite> plan =
        DownloadWrites(rig.host.state, rig.settings, rig.table, {x, y}, {});
    QVERIFY(rig.probe.download(plan).ok());
    QCOMPARE(rig.writes(), expected);
}

void TestTransferEngine::downloadStagesAndSet() {
    Rig rig;
    const QList<ImageWrite> plan = DownloadWrites(rig.host.state, rig.settings, rig.table,
                                                  WholeSections({true, true}), {true, true});
    const TransferOutcome outcome = rig.probe.download(plan);
    QVERIFY(outcome.ok());
    // Each axis writes 21 parameter lines, so 42 in all, plus 64 program registers per axis, so
    // 128.
    QCOMPARE(outcome.written.size(), 42 + 128);
    QCOMPARE(rig.probe.stages.size(), 2);
    QCOMPARE(rig.probe.stages[0].title, QStringLiteral("Paramater Download."));
    QCOMPARE(rig.probe.stages[0].registers, 42);
    QCOMPARE(rig.probe.stages[1].title, QStringLiteral("Program Download."));
    QCOMPARE(rig.probe.stages[1].registers, 128);
    // runRegisters is the total of the whole run, 42 + 128 = 170, and every register is started
    // once.
    QCOMPARE(rig.probe.stages[1].runRegisters, 170);
    QCOMPARE(rig.probe.started.size(), 170);
    const QStringList lines = rig.writes();
    QCOMPARE(lines.at(21), QStringLiteral("SET X"));
    QCOMPARE(lines.at(43), QStringLiteral("SET Y"));
    QCOMPARE(lines.at(44), QStringLiteral("IXS X0,FFFFFFFF"));
    // The program writes of X bring no second SET X.
    QCOMPARE(lines.count(QStringLiteral("SET X")), 1);
    QVERIFY(rig.prompter.shown.isEmpty());
}

// Asked when a register starts, the cancel stops the run before it is sent;
// what was written before stays listed.
void TestTransferEngine::cancelStopsBeforeTheRegister() {
    Rig rig;
    // Cancelling before Y program register 3 leaves the 64 X registers and Y registers 0 to 2
    // written: 67 in all, the last being Y 2.
    rig.probe.cancelBefore = ImageRegister{ImageRegister::Program, Y, 3};
    const QList<ImageWrite> plan =
        DownloadWrites(rig.host.state, rig.settings, rig.table, {}, {true, true});
    const TransferOutcome outcome = rig.probe.download(plan);
    QCOMPARE(outcome.result, TransferOutcome::Cancelled);
    QCOMPARE(outcome.text, QString());
    QCOMPARE(outcome.written.size(), 64 + 3);
    QCOMPARE(outcome.lastWritten->name(), QStringLiteral("Y program register 2"));
    QCOMPARE(rig.writes().last(), QStringLiteral("IXS Y2,FFFFFFFF"));
    QVERIFY(rig.prompter.shown.isEmpty());

    // The next run has a token of its own.
    EngineProbe next(rig.host);
    QVERIFY(next.download(plan).ok());
}

void TestTransferEngine::hangUpEndsAsLinkLost_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("download") << false;
}

// The port hangs up in the middle of a run: whoever saw it closes the link
// and says so; the run ends at once as a lost link, with no message of its own.
void TestTransferEngine::hangUpEndsAsLinkLost() {
    QFETCH(bool, upload);
    Rig rig;
    // Whoever sees the hang-up closes the link, as it would in the application.
    QObject::connect(&rig.host.link, &Link::portHungUp, &rig.host.link, &Link::CloseLink);
    // Unplugs the port on register 5 of X, whether it is being read (upload) or written
    // (download).
    rig.controller.onCommand = [&rig](const QString& line) {
        if (line.startsWith(QLatin1String("IXR X5")) || line.startsWith(QLatin1String("IXS X5,")))
            rig.port.unplug();
    };
    const int sentBefore = int(rig.port.written.size());
    const TransferOutcome outcome =
        upload ? rig.probe.upload({}, {true, true})
               : rig.probe.download(
                     DownloadWrites(rig.host.state, rig.settings, rig.table, {}, {true, true}));
    QCOMPARE(outcome.result, TransferOutcome::LinkLost);
    QCOMPARE(outcome.text, QString());
    QCOMPARE(outcome.message, 0);
    QCOMPARE(outcome.stoppedAt->reg, 5);
    // Registers 0 to 5 are sent once each, giving 6 lines: after the hang-up, nothing is retried.
    QCOMPARE(rig.port.written.size() - sentBefore, 6);  // registers 0 to 5, once each
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestTransferEngine::unansweredNamesItsMessage() {
    Rig rig;
    // An unanswered read is sent three times, then the run fails with message 146 at the Y
    // parameter block.
    rig.controller.silentFor = {QStringLiteral("IXR Y7F")};
    const TransferOutcome read = rig.probe.upload({true, true}, {true, true});
    QCOMPARE(read.result, TransferOutcome::Failed);
    QCOMPARE(read.message, 146);
    QCOMPARE(read.text, LoadMessage(146));
    QCOMPARE(read.stoppedAt->name(), QStringLiteral("Y parameter block register 7F"));
    QCOMPARE(rig.port.written.count(QStringLiteral("IXR Y7F")), 3);
    // The failure comes in the first stage, so the programs stage is never started.
    QCOMPARE(rig.probe.stages.size(), 1);  // the programs were never begun

    rig.controller.silentFor = {QStringLiteral("IHS XE4")};
    // XE4 is the first parameter line of an axis, so with it unanswered nothing is written, and
    // the failure carries message 147.
    const TransferOutcome write = rig.probe.downloadParams(X, rig.settings);
    QCOMPARE(write.result, TransferOutcome::Failed);
    QCOMPARE(write.message, 147);
    QCOMPARE(write.written.size(), 0);
    QVERIFY(rig.prompter.shown.isEmpty());  // the engine shows nothing
}

void TestTransferEngine::readBackListsWhatDiffers() {
    Rig rig;
    // The controller acknowledges these writes but does not keep them.
    rig.controller.ignoredWrites = {QStringLiteral("IXS Y2,"), QStringLiteral("IHS XE6,")};
    // The changed cell and parameter make the written values differ from what the controller held,
    // so the ignored writes show up as mismatches.
    rig.table.setCell(2, 7, QStringLiteral("END"));
    rig.settings.setParamText(X, 0, QStringLiteral("25"));
    const QList<ImageWrite> plan = DownloadWrites(rig.host.state, rig.settings, rig.table,
                                                  WholeSections({true, false}), {true, true});
    const TransferOutcome written = rig.probe.download(plan);
    QVERIFY(written.ok());
    // Clears the recorded stages so that only the verify stage is counted.
    rig.probe.stages.clear();
    const TransferOutcome verified = rig.probe.verify(written.written);
    QCOMPARE(verified.result, TransferOutcome::Mismatch);
    QCOMPARE(rig.probe.stages.size(), 1);
    QCOMPARE(rig.probe.stages[0].title, QStringLiteral("Verify."));
    QCOMPARE(rig.probe.stages[0].registers, 14 + 128);
    QCOMPARE(verified.mismatches.size(), 2);
    QCOMPARE(verified.mismatches[0].text(),
             QStringLiteral("X parameter register E6 (Speed Multiplier): written 0019, read 000A"));
    QCOMPARE(verified.mismatches[1].text(),
             QStringLiteral("Y program register 2: written DF000000, read FFFFFFFF"));
    QVERIFY(verified.text.startsWith(QStringLiteral("Verify failed: X parameter register E6")));
    // The text names the first mismatch and counts the rest: with 2 mismatches, it ends " (and 1
    // more)".
    QVERIFY(verified.text.endsWith(QStringLiteral(" (and 1 more)")));
}

QTEST_GUILESS_MAIN(TestTransferEngine)
#include "tst_transfer_engine.moc"

// Upload and download runs against a register controller: what reaches the
// windows, the stages of the progress window, cancelling, the program check.
#include <QLineEdit>
#include <QtTest>

#include "../parameters/ParamRig.h"
#include "TestEnv.h"
#include "base/AskAfterError.h"
#include "base/Messages.h"
#include "files/DownloadRun.h"
#include "files/UploadRun.h"
#include "program/ProgramStore.h"
#include "program/ProgramTable.h"

using namespace kx4;
using namespace kx4test;

namespace {

// One progress stage as recorded: its message number, its register count as the maximum, and how
// many advances it received.
struct Stage {
    int message = 0;
    int maximum = 0;
    int advanced = 0;
    bool operator==(const Stage&) const = default;
};

// The windows of a run, recorded.
class RecordingRunWindows : public TransferRunWindows {
public:
    class Progress : public RunProgress {
    public:
        explicit Progress(RecordingRunWindows& owner) : owner_(owner) {}
        void startStage(const TransferStage& stage) override {
            // A stage with message 0 carries only a title, such as "Verify.". These titles are
            // kept apart from the numbered stages.
            if (stage.message == 0) owner_.titledStages << stage.title;
            owner_.stages.append({stage.message, stage.registers, 0});
        }
        // Counts against the latest stage, so a stage must have been started first.
        void advance() override { ++owner_.stages.last().advanced; }
        void hideWindow() override { ++owner_.hidden; }

    private:
        RecordingRunWindows& owner_;
    };

    explicit RecordingRunWindows(Prompter& prompter) : prompter_(prompter) {}

    std::unique_ptr<RunProgress> createProgress(CancelToken& token) override {
        // Keeps the run's token so that a controller hook can request a cancel in the middle of
        // the run.
        cancel = &token;
        return std::make_unique<Progress>(*this);
    }
    QObject* activeWindow() override { return nullptr; }
    bool continueAfterProgramCheck(const QString& report) override {
        checkReports << report;
        // Records the report and returns the answer the test set in continueAfterCheck.
        return continueAfterCheck;
    }
    bool continueAfterBadData(const ImageRegister&) override {
        // Shows error 13 "Type mismatch" and then asks message 104. The run goes on unless the
        // answer is Yes.
        return AskAfterError(prompter_, {13, QStringLiteral("Type mismatch")}, 104) != Answer::Yes;
    }
    void tell(const QString& text, PromptIcon icon) override { prompter_.inform(text, icon); }
    void showProgramFromStart() override { ++rowResets; }
    void showVerifyMismatches(const QList<ImageMismatch>& list) override { mismatches << list; }

    QList<Stage> stages;
    QStringList titledStages;
    QList<ImageMismatch> mismatches;
    int hidden = 0;
    QStringList checkReports;
    bool continueAfterCheck = false;
    int rowResets = 0;
    CancelToken* cancel = nullptr;  // the token of the last run

private:
    Prompter& prompter_;
};

// A 2-axis controller holding programs and settings that differ from the
// editor's defaults, and the parts of a run around the real parameter editor.
struct RunRig : ParamRig {
    RunRig() {
        // A two-axis model, so runs over all axes cover both X and Y.
        host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        for (const QChar axis : {QChar('X'), QChar('Y')})
            for (int reg = 0; reg < 64; ++reg) controller.setReg(axis, reg, 0xFFFFFFFF);
        controller.setParamBlockDefaults('X');
        controller.setParamBlockDefaults('Y');
        controller.setReg('X', 0, 0x010003E8);     // ABS 1,000 at speed 1
        controller.setReg('Y', 0, 0x08FFFE0C);     // INC -500 at speed 2
        controller.setReg('X', 0x75, 0x00140032);  // Drive Speed 1 of X: 20
        controller.setReg('Y', 0x75, 0x001E0032);  // Drive Speed 1 of Y: 30
    }
    QString driveSpeed1(int axis) {
        // Drive Speed 1 is the fourth field of the axis's parameter column in the real editor.
        return window->findChild<QLineEdit*>(axis == X ? "txtParaXaxis_4" : "txtParaYaxis_4")
            ->text();
    }
    int linesStarting(const QString& prefix) const {
        int n = 0;
        // A bool adds 0 or 1, so this counts the lines that start with `prefix`.
        for (const QString& line : port.written) n += line.startsWith(prefix);
        return n;
    }

    // Declaration order matters: `parts` holds `programs` and `windows`, so it must be declared
    // after them to be built after them.
    ProgramStore programs{host};
    ProgramTable& table = programs.table;
    RecordingRunWindows windows{prompter};
    TransferParts parts{host, parameters, programs, windows};
};

const QString kUploadNoResponseText = LoadMessage(146);
const QString kDownloadNoResponseText = LoadMessage(147);

}  // namespace

class TestTransferRuns : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once, so the settings are isolated for the whole suite rather than per
    // test.
    void initTestCase() { isolateSettings(); }
    void uploadAllReachesTheWindows();
    void stages_data();
    void stages();
    void failedUploadChangesNothing_data();
    void failedUploadChangesNothing();
    void cancelStopsBeforeTheNextRegister();
    void garbledRegisterDataAsks_data();
    void garbledRegisterDataAsks();
    void downloadSendsSetAfterEachAxis();
    void programCheckDecidesTheDownload_data();
    void programCheckDecidesTheDownload();
    void readBackFindsTheIgnoredWrite();
    void oneRunAtATime();
    void runRestoresPollingAndWindows();
};

void TestTransferRuns::uploadAllReachesTheWindows() {
    RunRig rig;
    // Both change marks are set beforehand; a full upload must clear them.
    rig.parameters.setChanged({true, true});
    rig.programs.marks.setDirtyAxes({true, true});
    QVERIFY(UploadRun(rig.parts, TransferScope::All, TransferAxes::All));
    QCOMPARE(rig.driveSpeed1(X), QStringLiteral("20"));
    QCOMPARE(rig.driveSpeed1(Y), QStringLiteral("30"));
    // Program row 0 shows X in columns 1 and 2 and Y in columns 7 and 8. Row 1 stays empty because
    // its registers held FFFFFFFF.
    QCOMPARE(rig.table.cell(0, 1), QStringLiteral("ABS"));
    QCOMPARE(rig.table.cell(0, 2), QStringLiteral("1,000"));
    QCOMPARE(rig.table.cell(0, 7), QStringLiteral("INC"));
    QCOMPARE(rig.table.cell(0, 8), QStringLiteral("-500"));
    QCOMPARE(rig.table.cell(1, 1), QString());
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, false}));
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));
    // A successful upload shows the program from its start exactly once.
    QCOMPARE(rig.windows.rowResets, 1);
    QVERIFY(rig.prompter.shown.isEmpty());
    // The editor now holds the controller's packed registers.
    QCOMPARE(rig.parameters.packedRegisterKnown(kModeRegister), (AxisFlags{true, true}));
    QCOMPARE(rig.parameters.packedRegisterKnown(kHomeRegister), (AxisFlags{true, true}));
}

void TestTransferRuns::stages_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<TransferScope>("scope");
    QTest::addColumn<TransferAxes>("axes");
    QTest::addColumn<QList<Stage>>("expected");
    using S = TransferScope;
    using A = TransferAxes;
    QTest::newRow("upload all") << true << S::All << A::All
                                << QList<Stage>{{106, 28, 28}, {107, 128, 128}};
    QTest::newRow("upload parameters of Y")
        << true << S::Para << A::Y << QList<Stage>{{106, 14, 14}};
    QTest::newRow("upload programs of X") << true << S::Prg << A::X << QList<Stage>{{107, 64, 64}};
    QTest::newRow("download all") << false << S::All << A::All
                                  << QList<Stage>{{108, 42, 42}, {109, 128, 128}};
    QTest::newRow("download parameters of X")
        << false << S::Para << A::X << QList<Stage>{{108, 21, 21}};
    QTest::newRow("download programs of Y")
        << false << S::Prg << A::Y << QList<Stage>{{109, 64, 64}};
}

void TestTransferRuns::stages() {
    QFETCH(bool, upload);
    QFETCH(TransferScope, scope);
    QFETCH(TransferAxes, axes);
    QFETCH(QList<Stage>, expected);
    RunRig rig;
    QVERIFY(upload ? UploadRun(rig.parts, scope, axes) : DownloadRun(rig.parts, scope, axes));
    QCOMPARE(rig.windows.stages, expected);
    // At least one hide is required, so the window never stays up after a run.
    QVERIFY(rig.windows.hidden >= 1);
    // Only the axes asked for are on the wire.
    const bool x = axes != TransferAxes::Y;
    const bool y = axes != TransferAxes::X;
    QCOMPARE(
        rig.linesStarting("IXR X") + rig.linesStarting("IHS X") + rig.linesStarting("IXS X") > 0,
        x);
    QCOMPARE(
        rig.linesStarting("IXR Y") + rig.linesStarting("IHS Y") + rig.linesStarting("IXS Y") > 0,
        y);
}

void TestTransferRuns::failedUploadChangesNothing_data() {
    QTest::addColumn<QString>("silent");
    QTest::newRow("program of Y") << "IXR Y0";
    QTest::newRow("parameters of Y") << "IXR Y7F";
}

void TestTransferRuns::failedUploadChangesNothing() {
    QFETCH(QString, silent);
    RunRig rig;
    rig.controller.silentFor = {silent};
    // Sets an edited table and change marks before the failed upload; every one of them must come
    // through unchanged.
    rig.table.setCell(5, 1, QStringLiteral("END"));
    const AxisFlags paramDirty{true, false};
    const AxisFlags programDirty{false, true};
    rig.parameters.setChanged(paramDirty);
    rig.programs.marks.setDirtyAxes(programDirty);
    const ProgramTable::Cells cells = rig.table.cells();

    rig.prompter.expect();
    QVERIFY(!UploadRun(rig.parts, TransferScope::All, TransferAxes::All));
    // The run shows exactly one message: the no-response text of an upload.
    QCOMPARE(rig.prompter.shown, QStringList{kUploadNoResponseText});
    // The X parameters read a moment before are not shown.
    QCOMPARE(rig.driveSpeed1(X), QStringLiteral("10"));
    QCOMPARE(rig.driveSpeed1(Y), QStringLiteral("10"));
    QCOMPARE(rig.table.cells(), cells);
    QCOMPARE(rig.parameters.changedAxes(), paramDirty);
    QCOMPARE(rig.programs.marks.dirtyAxes(), programDirty);
    QCOMPARE(rig.windows.rowResets, 0);
}

void TestTransferRuns::cancelStopsBeforeTheNextRegister() {
    RunRig rig;
    rig.controller.onCommand = [&rig](const QString& line) {
        // The cancel arrives while X5 is answered, so X5 still advances the stage (0 to 5 gives 6)
        // and X6 is never sent.
        if (line == QLatin1String("IXR X5")) rig.windows.cancel->request();
    };
    QVERIFY(!UploadRun(rig.parts, TransferScope::Prg, TransferAxes::All));
    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR X5"));
    QVERIFY(rig.prompter.shown.isEmpty());  // no message after a cancel
    QCOMPARE(rig.table.cell(0, 1), QString());
    QCOMPARE(rig.windows.stages.last().advanced, 6);

    // The next run starts arig.
    rig.controller.onCommand = {};
    rig.port.written.clear();
    // The next run is not stopped by the earlier cancel: it sends 21 X write lines.
    QVERIFY(DownloadRun(rig.parts, TransferScope::Para, TransferAxes::X));
    QCOMPARE(rig.linesStarting("IHS X") + rig.linesStarting("IXS X"), 21);
}

void TestTransferRuns::garbledRegisterDataAsks_data() {
    QTest::addColumn<QString>("garbled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("xSpeed");  // Drive Speed 1 of X afterwards
    QTest::newRow("parameter, stop") << "IXR X75" << int(Answer::Yes) << false << "10";
    QTest::newRow("parameter, go on") << "IXR X75" << int(Answer::No) << true << "10";
    QTest::newRow("program, stop") << "IXR Y3" << int(Answer::Yes) << false << "10";
    QTest::newRow("program, go on") << "IXR Y3" << int(Answer::No) << true << "20";
}

void TestTransferRuns::garbledRegisterDataAsks() {
    QFETCH(QString, garbled);
    QFETCH(int, answer);
    QFETCH(bool, ok);
    QFETCH(QString, xSpeed);
    RunRig rig;
    // A reply whose data is not 8 hexadecimal digits.
    rig.controller.replyFor[garbled] = garbled + QStringLiteral(",00#1");
    // The first answer dismisses the error; the second answers message 104, where Yes stops the
    // run.
    rig.prompter.answers = {Answer::Ok, Answer(answer)};
    QCOMPARE(UploadRun(rig.parts, TransferScope::All, TransferAxes::All), ok);
    QCOMPARE(rig.prompter.shown,
             (QStringList{QStringLiteral("Error No: 13  Type mismatch"), LoadMessage(104)}));
    // Going on leaves the settings of that register alone and takes the rest.
    QCOMPARE(rig.driveSpeed1(X), xSpeed);
    QCOMPARE(rig.driveSpeed1(Y), ok ? QStringLiteral("30") : QStringLiteral("10"));
}

void TestTransferRuns::downloadSendsSetAfterEachAxis() {
    RunRig rig;
    QVERIFY(DownloadRun(rig.parts, TransferScope::Para, TransferAxes::All));
    const QStringList lines = rig.port.written;
    // 44 = 2 axes × (21 writes + 1 SET).
    QCOMPARE(lines.size(), 44);
    QCOMPARE(lines.at(0), QStringLiteral("IHS XE4,2000"));
    QCOMPARE(lines.at(21), QStringLiteral("SET X"));
    QCOMPARE(lines.at(22), QStringLiteral("IHS YE4,2000"));
    QCOMPARE(lines.at(43), QStringLiteral("SET Y"));

    // An axis left unanswered gets no SET, and the next axis is not written.
    rig.port.written.clear();
    // With XF1 unanswered, the last line sent is that write; SET X is not sent, and no Y line
    // follows.
    rig.controller.silentFor = {QStringLiteral("IHS XF1")};
    rig.prompter.expect();
    QVERIFY(!DownloadRun(rig.parts, TransferScope::Para, TransferAxes::All));
    QCOMPARE(rig.prompter.shown, QStringList{kDownloadNoResponseText});
    QCOMPARE(rig.port.written.last(), QStringLiteral("IHS XF1,010A"));
    QVERIFY(!rig.port.written.contains(QStringLiteral("SET X")));
}

void TestTransferRuns::programCheckDecidesTheDownload_data() {
    QTest::addColumn<bool>("continueDownload");
    QTest::newRow("Download Cancel") << false;
    QTest::newRow("Continue") << true;
}

void TestTransferRuns::programCheckDecidesTheDownload() {
    QFETCH(bool, continueDownload);
    RunRig rig;
    // Row 3 has ABS without its data, so the check reports a problem starting "REG NO:3 X".
    rig.table.setCell(3, 1, QStringLiteral("ABS"));  // a move without its data
    rig.windows.continueAfterCheck = continueDownload;
    QCOMPARE(DownloadRun(rig.parts, TransferScope::Prg, TransferAxes::X), continueDownload);
    QCOMPARE(rig.windows.checkReports.size(), 1);
    QVERIFY2(rig.windows.checkReports[0].startsWith(QStringLiteral("REG NO:3 X")),
             qPrintable(rig.windows.checkReports[0]));
    // Cancelling at the check writes no X program register; continuing writes all 64.
    QCOMPARE(rig.linesStarting("IXS X"), continueDownload ? 64 : 0);
}

// With the read-back on, every register written is read again; a register the
// controller acknowledged but did not keep fails the run and marks its axis.
void TestTransferRuns::readBackFindsTheIgnoredWrite() {
    RunRig rig;
    rig.parts.verifyAfterDownload = true;
    // Y EB is acknowledged but not kept, so only the read-back can find it.
    rig.controller.ignoredWrites = {QStringLiteral("IHS YEB,")};  // Drive Speed 1 of Y
    QVERIFY(!DownloadRun(rig.parts, TransferScope::All, TransferAxes::All));
    QCOMPARE(rig.windows.titledStages, QStringList{QStringLiteral("Verify.")});
    // The titled Verify stage covers 2 × 14 + 2 × 64 = 156 registers. Each is read once, hence 156
    // IXR lines.
    QCOMPARE(rig.windows.stages.last().maximum, 2 * 14 + 2 * 64);
    QCOMPARE(rig.windows.stages.last().advanced, 2 * 14 + 2 * 64);
    QCOMPARE(rig.linesStarting(QStringLiteral("IXR ")), 2 * 14 + 2 * 64);
    QCOMPARE(rig.windows.mismatches.size(), 1);
    const ImageMismatch& mismatch = rig.windows.mismatches[0];
    QCOMPARE(mismatch.reg.axis, int(Y));
    QCOMPARE(mismatch.reg.reg, 0xEB);
    QCOMPARE(mismatch.readText(), QStringLiteral("001E"));  // what the controller kept
    QVERIFY(mismatch.writtenText() != mismatch.readText());
    // The mismatch marks the Y parameters as changed again; programs, which verified fine, stay
    // clean.
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, true}));
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));

    // The same download to a controller that keeps everything passes.
    rig.controller.ignoredWrites.clear();
    rig.windows.mismatches.clear();
    // Once the controller keeps every write, a program download of X with the read-back on
    // succeeds and lists no mismatches.
    QVERIFY(DownloadRun(rig.parts, TransferScope::Prg, TransferAxes::X));
    QVERIFY(rig.windows.mismatches.isEmpty());

    // Turned off, nothing is read back.
    rig.parts.verifyAfterDownload = false;
    rig.port.written.clear();
    // With the read-back off, a full download sends no IXR at all.
    QVERIFY(DownloadRun(rig.parts, TransferScope::All, TransferAxes::All));
    QCOMPARE(rig.linesStarting(QStringLiteral("IXR ")), 0);
}

void TestTransferRuns::oneRunAtATime() {
    RunRig rig;
    bool inner = true;
    int innerLines = -1;
    rig.controller.onCommand = [&](const QString& line) {
        // Reacts only to the first IXR X72; after that, innerLines is no longer negative.
        if (line != QLatin1String("IXR X72") || innerLines >= 0) return;
        const int before = rig.port.written.size();
        // Starting a download while an upload runs must fail at once and send nothing.
        inner = DownloadRun(rig.parts, TransferScope::All, TransferAxes::All);
        innerLines = rig.port.written.size() - before;
    };
    QVERIFY(UploadRun(rig.parts, TransferScope::Para, TransferAxes::X));
    QVERIFY(!inner);
    QCOMPARE(innerLines, 0);
    // When the outer run ends, `running` is cleared, so later runs are not blocked.
    QVERIFY(!rig.parts.running);
}

void TestTransferRuns::runRestoresPollingAndWindows() {
    RunRig rig;
    QWidget other;
    bool enabled = true;
    // The I/O monitor's enable callback records whether the run locked the window.
    rig.host.windows.install(
        WorkingWindows::IoMonitor, &other, [&enabled](bool on) { enabled = on; }, [] {});
    rig.host.display.setOnLine(true);
    rig.host.poller.setPollingEnabled(true);
    bool lockedDuringRun = false;
    bool pollingDuringRun = true;
    rig.controller.onCommand = [&](const QString&) {
        lockedDuringRun = !enabled;
        pollingDuringRun = rig.host.poller.pollingEnabled();
    };
    // X0 is left unanswered, so the run fails; the window and polling must still be restored.
    rig.controller.silentFor = {QStringLiteral("IXR X0")};
    rig.prompter.expect();
    QVERIFY(!UploadRun(rig.parts, TransferScope::Prg, TransferAxes::X));
    QVERIFY(lockedDuringRun);
    QVERIFY(!pollingDuringRun);
    QVERIFY(enabled);
    QVERIFY(rig.host.poller.pollingEnabled());

    // Off line, polling stays off after the run.
    rig.host.display.setOnLine(false);
    rig.host.poller.setPollingEnabled(false);
    rig.controller.silentFor.clear();
    QVERIFY(UploadRun(rig.parts, TransferScope::Prg, TransferAxes::X));
    QVERIFY(!rig.host.poller.pollingEnabled());
    rig.host.poller.setPollingEnabled(false);
}

QTEST_MAIN(TestTransferRuns)
#include "tst_transfer_runs.moc"

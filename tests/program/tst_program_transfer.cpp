// Program upload and download of whole axes (through the transfer engine)
// and of single rows, against a scripted register controller.
#include <QtTest>

#include "EngineProbe.h"
#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "files/ImageParamSettings.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"
#include "program/ProgramTransfer.h"

using namespace kx4;
using namespace kx4test;

namespace {

// The texts an unanswered upload or download reports, checked against outcome.text and failure
// messages.
const QString kNoUploadAnswer =
    QStringLiteral("Upload was unsuccessful because of no response. Please Put Upload again.");
const QString kNoDownloadAnswer =
    QStringLiteral("Download was unsuccessful because of no response. Please Put Download again.");

// Members are built in declaration order: the port before the controller and host that use it, the
// host before the probe and store, and the two references only after programs exists.
struct Rig {
    Rig() {
        port.open(QStringLiteral("fake"), 9600);
        // Puts the link on line; editedRowsAreSentOrMarked closes it later to show that nothing is
        // sent while it is down.
        host.link.versionHeard();
        // A two-axis model name, so both X and Y exist.
        host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        // All 128 controller registers start as 0xFFFFFFFF, the value an empty row is written as
        // in downloadOfAnEmptyProgram.
        for (int r = 0; r < 64; ++r) {
            controller.setReg('X', r, 0xFFFFFFFFu);
            controller.setReg('Y', r, 0xFFFFFFFFu);
        }
    }
    // Returns the lines and clears them, so each check sees only what was written since the
    // previous call.
    QStringList takeWritten() {
        QStringList lines = port.written;
        port.written.clear();
        return lines;
    }
    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    ParameterStore parameters;
    Host host{port, prompter, parameters};
    EngineProbe probe{host};
    ImageParamSettings settings{{DefaultAxisFileSettings(), DefaultAxisFileSettings()}};
    ProgramStore programs{host};
    ProgramTable& table = programs.table;
    ProgramTransfer& transfer = programs.transfer;
};

// Command, Data, Speed, Timer, End P, Both; missing cells are empty.
ProgramRow rowOf(const QStringList& cells) {
    ProgramRow row;
    // value() returns an empty QString past the list's end, so {"JMP", "5"} leaves Speed to Both
    // empty.
    for (int f = 0; f < ProgramRow::kFields; ++f) row.field(f) = cells.value(f);
    return row;
}

// "IXR X0" ... "IXR X3F" and the like: the register number in upper-case hexadecimal.
QStringList linesFor(const QString& prefix, int first, int last, const QString& suffix = {}) {
    QStringList lines;
    // Register 10 becomes "A" and 63 becomes "3F", as in "IXS X3F,FFFFFFFF".
    for (int r = first; r <= last; ++r) lines << prefix + QString::number(r, 16).toUpper() + suffix;
    return lines;
}

}  // namespace

class TestProgramTransfer : public QObject {
    Q_OBJECT
private slots:
    void uploadReadsEveryRegisterAndDecodes();
    void uploadTakesALateAttempt();
    void uploadUnanswered();
    void uploadCancelled();
    void downloadOfAnEmptyProgram();
    void downloadWritesTheEncodedRows();
    void downloadUnansweredStopsTheAxis();
    void downloadCancelled();
    void editedRowsAreSentOrMarked();
};

void TestProgramTransfer::uploadReadsEveryRegisterAndDecodes() {
    Rig rig;
    rig.controller.setReg('Y', 0, 0x000003E8u);  // INC 1000 pulses
    rig.controller.setReg('Y', 1, 0xF1000000u);
    rig.controller.setReg('Y', 2, 0xC80005DCu);
    rig.controller.setReg('Y', 63, 0x7F000001u);
    // With these Y parameters set, storeUploadedAxis shows the register's 1000 as "100.0" in the
    // table.
    rig.parameters.setParamValue(Y, 18, 10);
    rig.parameters.setParamValue(Y, 19, 1);
    // Both axes are marked first; storing Y's upload clears only Y's mark.
    rig.programs.marks.setDirtyAxes({true, true});
    rig.table.setCell(40, 7, "NOP");  // replaced by the upload's free register

    // An upload of Y alone reads IXR Y0 to IXR Y3F, and the probe records one started step per
    // register.
    const TransferOutcome outcome = rig.probe.upload({}, EngineProbe::only(Y));
    const ProgramUploadTable& upload = rig.probe.data.programs;
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.text, QString());
    QCOMPARE(rig.takeWritten(), linesFor("IXR Y", 0, 63));
    QCOMPARE(int(rig.probe.started.size()), 64);
    QCOMPARE(upload[Y][0], (ProgramRow{"INC", "1000", "1", "0", "0", "0"}));
    QCOMPARE(upload[Y][1], (ProgramRow{"HOM", "", "", "", "1", "1"}));
    // Register 5 kept the preset 0xFFFFFFFF and comes back as an empty row.
    QCOMPARE(upload[Y][5], ProgramRow{});
    // The upload fills only the probe's data; the table changes only when storeUploadedAxis runs.
    QCOMPARE(rig.table.cell(40, 7), QStringLiteral("NOP"));  // not yet in the table

    // Copies all 64 Y rows into columns 7 to 11, so register 40's "NOP" is replaced by the empty
    // uploaded row.
    rig.programs.storeUploadedAxis(rig.host.state, Y, upload);
    const QStringList y0 = {"INC", "100.0", "1", "0", "0"};
    for (int f = 0; f < 5; ++f) QCOMPARE(rig.table.cell(0, 7 + f), y0[f]);
    QCOMPARE(rig.table.cell(1, 11), QStringLiteral("1"));
    QCOMPARE(rig.table.cell(2, 8), QStringLiteral("1,500"));
    QCOMPARE(rig.table.cell(63, 8), QStringLiteral("0.1"));
    QCOMPARE(rig.table.cell(40, 7), QString());
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{true, false}));
    QVERIFY(!rig.programs.marks.loading());
}

void TestProgramTransfer::uploadTakesALateAttempt() {
    Rig rig;
    rig.controller.setReg('X', 5, 0xC500003Fu);
    // The first two IXR X5 get no answer: the third attempt succeeds, retries start no new steps,
    // and nothing is shown.
    rig.controller.ignoreFirstFor = QStringLiteral("IXR X5");
    rig.controller.ignoreCount = 2;
    QVERIFY(rig.probe.upload({}, EngineProbe::only(X)).ok());
    const ProgramUploadTable& upload = rig.probe.data.programs;
    QCOMPARE(rig.port.written.count(QStringLiteral("IXR X5")), 3);
    QCOMPARE(int(rig.probe.started.size()), 64);
    QCOMPARE(upload[X][5], rowOf({"JMP", "63"}));
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestProgramTransfer::uploadUnanswered() {
    Rig rig;
    // Every read goes unanswered: register 0 is tried three times, then the run fails there with
    // the no-response text, which is returned, not shown.
    rig.controller.silentFor = {QStringLiteral("IXR")};
    const TransferOutcome outcome = rig.probe.upload({}, EngineProbe::only(X));
    QCOMPARE(outcome.result, TransferOutcome::Failed);
    QCOMPARE(outcome.stoppedAt->reg, 0);
    QCOMPARE(outcome.text, kNoUploadAnswer);
    QCOMPARE(rig.takeWritten(), QStringList(3, QStringLiteral("IXR X0")));
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestProgramTransfer::uploadCancelled() {
    Rig rig;
    // A cancel asked while IXR X10 is out ends the run Cancelled with no text and nothing written
    // after that line.
    rig.controller.onCommand = [&](const QString& line) {
        if (line == QLatin1String("IXR X10")) rig.probe.cancel.request();
    };
    const TransferOutcome outcome = rig.probe.upload({}, EngineProbe::only(X));
    QCOMPARE(outcome.result, TransferOutcome::Cancelled);
    QCOMPARE(outcome.text, QString());
    QCOMPARE(rig.takeWritten().last(), QStringLiteral("IXR X10"));
}

void TestProgramTransfer::downloadOfAnEmptyProgram() {
    Rig rig;
    // The registers start at 0 so the check of register 63 shows that the empty table's 0xFFFFFFFF
    // really was written.
    for (int r = 0; r < 64; ++r) rig.controller.setReg('X', r, 0);
    QVERIFY(rig.probe.downloadPrograms(X, rig.settings, rig.table).ok());
    QCOMPARE(rig.takeWritten(), linesFor("IXS X", 0, 63, ",FFFFFFFF"));
    QCOMPARE(int(rig.probe.started.size()), 64);
    QCOMPARE(rig.controller.reg('X', 63), 0xFFFFFFFFu);
}

void TestProgramTransfer::downloadWritesTheEncodedRows() {
    Rig rig;
    // Y's rows take five fields and X's six.
    rig.table.setRow(Y, 0, rowOf({"JMP", "5"}), 5);
    rig.table.setRow(X, 1, {"ABS", "-1", "4", "3", "1", "1"}, 6);
    // A single-row download writes one IXS line, starts no transfer step and leaves both marks
    // clear.
    QVERIFY(rig.transfer.DownloadProgramRow(Y, 0).ok());
    QVERIFY(rig.transfer.DownloadProgramRow(X, 1).ok());
    QCOMPARE(rig.takeWritten(), (QStringList{"IXS Y0,C5000005", "IXS X1,7FFFFFFF"}));
    QCOMPARE(int(rig.probe.started.size()), 0);  // a single row is no transfer run
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));
}

void TestProgramTransfer::downloadUnansweredStopsTheAxis() {
    Rig rig;
    // Register 2 gets three tries and the axis stops there: 3 to 63 are never sent, and three
    // steps were started.
    rig.controller.silentFor = {QStringLiteral("IXS X2,")};
    const TransferOutcome outcome = rig.probe.downloadPrograms(X, rig.settings, rig.table);
    QCOMPARE(outcome.result, TransferOutcome::Failed);
    QCOMPARE(outcome.stoppedAt->reg, 2);
    QCOMPARE(outcome.text, kNoDownloadAnswer);
    QCOMPARE(rig.takeWritten(),
             (QStringList{"IXS X0,FFFFFFFF", "IXS X1,FFFFFFFF", "IXS X2,FFFFFFFF",
                          "IXS X2,FFFFFFFF", "IXS X2,FFFFFFFF"}));
    QCOMPARE(int(rig.probe.started.size()), 3);
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));
}

void TestProgramTransfer::downloadCancelled() {
    Rig rig;
    rig.controller.onCommand = [&](const QString& line) {
        // The cancel comes during Y3's write, so four lines, Y0 to Y3, are written.
        if (line.startsWith(QLatin1String("IXS Y3,"))) rig.probe.cancel.request();
    };
    const TransferOutcome outcome = rig.probe.downloadPrograms(Y, rig.settings, rig.table);
    QCOMPARE(outcome.result, TransferOutcome::Cancelled);
    QCOMPARE(outcome.text, QString());
    QCOMPARE(rig.takeWritten().size(), 4);
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, false}));
}

void TestProgramTransfer::editedRowsAreSentOrMarked() {
    Rig rig;
    rig.table.setRow(X, 3, rowOf({"NOP"}), 6);
    rig.table.setRow(Y, 4, rowOf({"END"}), 5);
    // Only Y3 goes unanswered; X3 and both rows of register 4 still go out afterwards.
    rig.controller.silentFor = {QStringLiteral("IXS Y3,")};
    QList<int> sent;
    QList<ProgramOutcome> failures;
    // Each register goes out X before Y; the first callback gets the register for every row
    // written, the failing Y3 included, and the second gets one outcome per row left unanswered.
    rig.transfer.SendEditedRows(
        {3, 4, {true, true}}, [&](int reg) { sent << reg; },
        [&](const ProgramOutcome& outcome) { failures << outcome; });
    QCOMPARE(rig.takeWritten(),
             (QStringList{"IXS X3,C0000000", "IXS Y3,FFFFFFFF", "IXS Y3,FFFFFFFF",
                          "IXS Y3,FFFFFFFF", "IXS X4,FFFFFFFF", "IXS Y4,DF000000"}));
    QCOMPARE(sent, (QList<int>{3, 3, 4, 4}));
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0].axis, int(Y));
    QCOMPARE(failures[0].reg, 3);
    QCOMPARE(failures[0].message, kNoDownloadAnswer);
    // The controller lacks Y's row 3: the program is still offered for saving.
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{false, true}));

    // With the link down nothing is sent and only the edited half is marked.
    rig.programs.marks.setDirtyAxes({false, false});
    // With the link down nothing is written, and only the halves the edit names are marked.
    rig.host.link.CloseLink();
    rig.transfer.SendEditedRows({0, 63, {true, false}}, {}, {});
    QVERIFY(rig.takeWritten().isEmpty());
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{true, false}));
}

QTEST_GUILESS_MAIN(TestProgramTransfer)
#include "tst_program_transfer.moc"

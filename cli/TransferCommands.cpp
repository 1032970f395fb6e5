/*
 * Carries out the upload, download and diff commands on the transfer engine. A download or a diff
 * first reads and checks the whole data file with readCheckedFile. Only then is the port opened,
 * and a controller of another model is refused in openForFile. An upload checks that its target
 * can be written before the port is opened. TerminalRun observes all three runs, feeding
 * CliProgress and turning Ctrl-C into a cancel request, and reportStopped turns every stopped run
 * into one error line and an exit status.
 */
#include "TransferCommands.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "CliProgress.h"
#include "CliSession.h"
#include "DataInput.h"
#include "base/AskAfterError.h"
#include "base/CancelToken.h"
#include "base/Messages.h"
#include "files/ControllerImage.h"
#include "files/DataCompare.h"
#include "files/DataFileReader.h"
#include "files/DataFileSave.h"
#include "files/ImageParamSettings.h"
#include "files/TransferEngine.h"

namespace kx4cli {

namespace {

// The terminal watches a run: its progress, and Ctrl-C, which stops the run
// before its next register, never inside one. Register data that is no value
// ends the run.
class TerminalRun : public kx4::TransferObserver {
public:
    TerminalRun(CliSession& session, CliProgress& progress)
        : session_(session), progress_(progress) {}

    void stageStarted(const kx4::TransferStage& stage) override { progress_.stageStarted(stage); }
    void registerStarted(const kx4::ImageRegister&) override {
        // This token is the one the engine was built with, so requesting it here is how Ctrl-C
        // reaches the run.
        if (session_.interrupt().isInterrupted()) cancel.request();
        progress_.step();
    }
    // The register is kept so reportStopped can name its data.
    bool continueAfterBadData(const kx4::ImageRegister& reg) override {
        badData = reg;
        return false;
    }

    kx4::CancelToken cancel;
    std::optional<kx4::ImageRegister> badData;

private:
    CliSession& session_;
    CliProgress& progress_;
};

QString lastWrittenText(const kx4::TransferOutcome& outcome) {
    return outcome.lastWritten
               ? QStringLiteral("last register written: ") + outcome.lastWritten->name()
               : QStringLiteral("nothing was written");
}

// The exit status and line of a run that did not end well. `writes` says
// whether the run wrote to the controller (its stop names the last register).
int reportStopped(CliSession& session, const TerminalRun& run, const kx4::TransferOutcome& outcome,
                  bool writes, const QString& what) {
    // A writing run always names its last written register, or says nothing was written. A reading
    // run names the register it stopped at, if any.
    QString where;
    if (writes)
        where = lastWrittenText(outcome);
    else if (outcome.stoppedAt)
        where = QStringLiteral("at ") + outcome.stoppedAt->name();
    const QString aside = where.isEmpty() ? QString() : QStringLiteral(" (") + where + ')';
    // The order of the checks decides the message. Removal comes first, since a lost link also
    // fails the run; bad data, then Ctrl-C, follow. Anything else gets the engine's own text.
    if (session.removed() || outcome.result == kx4::TransferOutcome::LinkLost) {
        PrintError(kx4::LoadMessage(kx4::kDeviceRemoved) + aside);
        return kControllerFailed;
    }
    if (run.badData) {
        PrintError(kx4::RunTimeErrorText({13, QStringLiteral("Type mismatch")}) +
                   QStringLiteral(" (data of %1)").arg(run.badData->name()));
        return kControllerFailed;
    }
    if (outcome.result == kx4::TransferOutcome::Cancelled) {
        PrintError(QStringLiteral("interrupted during %1").arg(what) + aside);
        return kInterrupted;
    }
    QString line = outcome.text;
    // A failed write names both where the answer stopped and the last register written.
    if (outcome.result == kx4::TransferOutcome::Failed && outcome.stoppedAt && writes)
        line += QStringLiteral(" (no answer at %1; %2)").arg(outcome.stoppedAt->name(), where);
    else
        line += aside;
    PrintError(line);
    return kControllerFailed;
}

struct FileContents {
    QString model;  // the five characters of the model its header names
    kx4::DataFileSections sections;
};

// Reads the data file's bytes onto the image against the model its own
// header names. Empty when it reads cleanly; else the fault, naming the line.
QString readDataFile(const QString& name, const QByteArray& bytes, kx4::DataFileImage& image,
                     FileContents* contents) {
    // The model is taken from bytes 2 to 6 before the header is checked; a shorter file gives a
    // shorter or empty text.
    contents->model = QString::fromLatin1(bytes.mid(2, 5));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const kx4::DataFileReadContext context{contents->model, kx4::DefaultChoiceItemCounts()};
    QString fault;
    // Each call overwrites fault, so only the last fault reported is kept.
    const auto result = kx4::ReadDataFile(buffer, image, context, [&](const auto& error) {
        fault = QStringLiteral("%1: %2").arg(
            name, kx4::RunTimeErrorText({error.errorNumber, error.describedWithLine()}));
        return true;
    });
    // A failed header outweighs any other fault and gives the general read-error line.
    if (result.header != kx4::DataFileHeaderCheck::Passed)
        return QStringLiteral("%1: %2").arg(name, kx4::LoadMessage(kx4::kFileReadError));
    contents->sections = result.sections;
    // A file with no sections is refused only when nothing else went wrong.
    if (fault.isEmpty() && !result.sections.any())
        return QStringLiteral("%1: %2").arg(name, kx4::NothingToDownloadText());
    return fault;
}

// Every axis starts from the default settings, so whatever the file or an upload leaves out has a
// known value.
kx4::DataFileImage defaultImage() {
    kx4::DataFileImage image;
    for (auto& axis : image.axes) axis = kx4::DefaultAxisFileSettings();
    return image;
}

// The axes whose settings the file leaves partly unsaid while it still has
// something for them (some of their settings, or the program, whose moves
// go through the axis's scale): their present settings are read first, so
// that what the file lacks is written as the controller holds it.
kx4::AxisFlags axesToReadFirst(const kx4::ControllerState& state,
                               const kx4::DataFileSections& sections) {
    kx4::AxisFlags axes{};
    const kx4::AxisFlags model = kx4::ModelAxes(state);
    for (const int axis : {int(kx4::X), int(kx4::Y)}) {
        const kx4::AxisSections& held = sections.axes[axis];
        // On a two-axis model whose file holds all of X's settings and a program, X is not read,
        // since all of it is held. Y is read because the program needs its scale. Without the
        // program, an axis the file says nothing of is not read.
        axes[axis] = model[axis] && !held.all() && (held.any() || sections.program);
    }
    return axes;
}

// A data file as a download takes it: read whole and checked before the
// port is opened, so a bad, cut or damaged file sends and reads nothing.
struct CheckedFile {
    QString name;
    QByteArray bytes;
    kx4::DataFileImage image = defaultImage();
    FileContents contents;
};

int readCheckedFile(CliSession& session, const CliOptions& options, CheckedFile* checked) {
    // The name is set first, so every later line names the path or "standard input".
    const QString& name = checked->name = DataInputName(options.file);
    QString fault;
    bool interrupted = false;
    if (!ReadDataInput(options.file, session.interrupt(), &checked->bytes, &fault, &interrupted)) {
        if (interrupted) {
            PrintError(QStringLiteral("interrupted while reading %1; nothing was sent").arg(name));
            return kInterrupted;
        }
        PrintError(fault);
        return kUsageOrFile;
    }
    FileContents& file = checked->contents;
    fault = readDataFile(name, checked->bytes, checked->image, &file);
    if (!fault.isEmpty()) {
        PrintError(fault);
        return kUsageOrFile;
    }
    // What the file alone decides is checked before the port is opened.
    const kx4::ControllerState fileState(file.model);
    QStringList problems;
    const kx4::AxisFlags unsaid = axesToReadFirst(fileState, file.sections);
    // When some axis must first be read from the controller, the writes cannot be checked yet;
    // RunDownload checks them after that read.
    if (!unsaid[kx4::X] && !unsaid[kx4::Y])
        kx4::ImageWrites(fileState, checked->image, file.sections, &problems);
    if (!problems.isEmpty()) {
        PrintError(QStringLiteral("%1: %2").arg(name, problems.join(QStringLiteral("; "))));
        return kUsageOrFile;
    }
    return kSuccess;
}

// Opens the port and checks the controller is of the file's model.
int openForFile(CliSession& session, const CheckedFile& checked) {
    int status = kSuccess;
    if (!session.open(&status)) return status;
    const kx4::Host& host = session.host();
    // Only five characters of the controller's model are compared, as five were taken from the
    // file.
    if (host.state.ModelName().left(5) != checked.contents.model) {
        PrintError(QStringLiteral("%1: %2 (the file is for %3, the controller is %4)")
                       .arg(checked.name, kx4::LoadMessage(kx4::kOtherModel),
                            checked.contents.model, host.state.ModelName()));
        return kUsageOrFile;
    }
    return kSuccess;
}

// Reads the parameters and programs of every axis of the model, with the
// terminal's progress.
kx4::TransferOutcome uploadEverything(const kx4::Host& host, kx4::TransferEngine& engine,
                                      CliProgress& progress, kx4::UploadedData& data) {
    // Resets the progress's count, so registersDone afterwards counts only this run.
    progress.startRun();
    const kx4::AxisFlags axes = kx4::ModelAxes(host.state);
    const kx4::TransferOutcome outcome = engine.Upload(axes, axes, data);
    // Ends the bar's line so the next error or note starts on a line of its own.
    progress.finish();
    return outcome;
}

}  // namespace

int RunUpload(CliSession& session, const CliOptions& options) {
    // The target is checked before the port opens, so an unwritable place costs no upload. Refused
    // are a folder, a missing or read-only parent folder, and an existing read-only file.
    const QFileInfo target(options.file);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir() || !folder.isDir() || !folder.isWritable() ||
        (target.exists() && !target.isWritable())) {
        PrintError(QStringLiteral("%1: cannot write there").arg(options.file));
        return kUsageOrFile;
    }
    int status = kSuccess;
    if (!session.open(&status)) return status;

    kx4::Host& host = session.host();
    CliProgress progress(CliProgress::StyleFor(options.quiet, stderr), stderr);
    TerminalRun run(session, progress);
    kx4::TransferEngine engine(host, run, run.cancel);
    kx4::UploadedData data;
    const kx4::TransferOutcome outcome = uploadEverything(host, engine, progress, data);
    if (!outcome.ok()) {
        const int code = reportStopped(session, run, outcome, false, QStringLiteral("the upload"));
        PrintError(QStringLiteral("%1 was not written").arg(options.file));
        return code;
    }
    kx4::DataFileImage image = defaultImage();
    const kx4::AxisFlags axes = kx4::ModelAxes(host.state);
    kx4::TakeUpload(host, data, axes, axes, image);
    // The header takes the controller's model and version, and the time of saving.
    image.header = {host.state.ModelName(), host.state.VersionText(), QDateTime::currentDateTime()};
    QString error;
    if (!kx4::SaveDataFileAtomically(options.file, image, &error)) {
        PrintError(error);
        return kUsageOrFile;
    }
    progress.note(QStringLiteral("Uploaded %1 registers of %2 in %3 s to %4")
                      .arg(progress.registersDone())
                      .arg(host.state.ModelName())
                      .arg(progress.seconds(), 0, 'f', 2)
                      .arg(options.file));
    return kSuccess;
}

int RunDownload(CliSession& session, const CliOptions& options) {
    CheckedFile checked;
    if (const int status = readCheckedFile(session, options, &checked); status != kSuccess)
        return status;
    if (const int status = openForFile(session, checked); status != kSuccess) return status;
    const QString& name = checked.name;
    const QByteArray& bytes = checked.bytes;
    kx4::DataFileImage& image = checked.image;
    FileContents& file = checked.contents;
    QStringList problems;
    kx4::Host& host = session.host();

    CliProgress progress(CliProgress::StyleFor(options.quiet, stderr), stderr);
    TerminalRun run(session, progress);
    kx4::TransferEngine engine(host, run, run.cancel);
    progress.startRun();
    // Decided again against the connected controller's state now that the port is open.
    const kx4::AxisFlags readFirst = axesToReadFirst(host.state, file.sections);
    if (readFirst[kx4::X] || readFirst[kx4::Y]) {
        kx4::UploadedData present;
        // Only the parameters of these axes are read and nothing has been written yet, so a stop
        // here is reported as a read.
        const kx4::TransferOutcome read = engine.Upload(readFirst, {}, present);
        if (!read.ok()) {
            progress.finish();
            return reportStopped(session, run, read, false, QStringLiteral("the download"));
        }
        // The image is rebuilt from the defaults, the controller's present settings are laid over
        // it, and the file is read again on top. The file's values win, and the rest stay as the
        // controller holds them.
        image = defaultImage();
        kx4::TakeUpload(host, present, readFirst, {}, image);
        readDataFile(name, bytes, image, &file);  // read cleanly before
    }
    const QList<kx4::ImageWrite> plan =
        kx4::ImageWrites(host.state, image, file.sections, &problems);
    // Problems found only now, with the controller's values filled in, still stop the run before
    // any write.
    if (!problems.isEmpty()) {
        progress.finish();
        PrintError(QStringLiteral("%1: %2").arg(name, problems.join(QStringLiteral("; "))));
        return kUsageOrFile;
    }
    const kx4::TransferOutcome written = engine.Download(plan);
    progress.finish();
    if (!written.ok())
        return reportStopped(session, run, written, true, QStringLiteral("the download"));
    // Taken before the verify restarts the clock, so the time reported is that of the write alone.
    const double writeSeconds = progress.seconds();

    if (options.verify) {
        progress.startRun();
        // Only the registers the download wrote are read back.
        const kx4::TransferOutcome verified = engine.Verify(written.written);
        progress.finish();
        if (!verified.ok())
            return reportStopped(session, run, verified, false, QStringLiteral("the verify"));
    }
    progress.note(QStringLiteral("Downloaded %1 registers from %2 to %3 in %4 s%5")
                      .arg(written.written.size())
                      .arg(name)
                      .arg(host.state.ModelName())
                      .arg(writeSeconds, 0, 'f', 2)
                      .arg(options.verify ? QStringLiteral(", verified") : QString()));
    return kSuccess;
}

// A missing file (2) stays 2, a controller that does not answer (1) becomes 2, and Ctrl-C (130)
// stays 130. The status 1 is kept for "differs".
int RunDiff(CliSession& session, const CliOptions& options) {
    // 1 says the two differ, so every failure ends as 2.
    const auto failed = [](int status) { return status == kInterrupted ? status : kUsageOrFile; };
    CheckedFile checked;
    if (const int status = readCheckedFile(session, options, &checked); status != kSuccess)
        return failed(status);
    if (const int status = openForFile(session, checked); status != kSuccess) return failed(status);

    kx4::Host& host = session.host();
    CliProgress progress(CliProgress::StyleFor(options.quiet, stderr), stderr);
    TerminalRun run(session, progress);
    kx4::TransferEngine engine(host, run, run.cancel);
    kx4::UploadedData data;
    const kx4::TransferOutcome outcome = uploadEverything(host, engine, progress, data);
    if (!outcome.ok())
        return failed(reportStopped(session, run, outcome, false, QStringLiteral("the compare")));
    kx4::DataFileImage controller = defaultImage();
    const kx4::AxisFlags axes = kx4::ModelAxes(host.state);
    // Like an upload, the controller's image starts from the defaults with everything read laid
    // over it.
    kx4::TakeUpload(host, data, axes, axes, controller);
    // What the file leaves unsaid is taken as the controller holds it, as a
    // download of the file would leave it.
    kx4::DataFileImage file = controller;
    readDataFile(checked.name, checked.bytes, file, &checked.contents);  // read cleanly before
    QStringList problems;
    // The writes are not kept. The call is made for its problems, the same check a download does.
    kx4::ImageWrites(host.state, file, checked.contents.sections, &problems);
    if (!problems.isEmpty()) {
        PrintError(QStringLiteral("%1: %2").arg(checked.name, problems.join(QStringLiteral("; "))));
        return kUsageOrFile;
    }
    const QList<kx4::DataDifference> differences =
        kx4::CompareImages(host.state, file, checked.contents.sections, controller);

    // One compact JSON object, whose list of differences is empty when the two agree.
    if (options.json) {
        QJsonArray list;
        for (const kx4::DataDifference& d : differences)
            list.append(QJsonObject{
                {QStringLiteral("kind"), d.kind == kx4::DataDifference::Program
                                             ? QStringLiteral("program")
                                             : QStringLiteral("parameter")},
                {QStringLiteral("axis"), kx4::axisLetter(d.axis)},
                {QStringLiteral("name"), d.name},
                {QStringLiteral("file"), d.fileValue},
                {QStringLiteral("controller"), d.controllerValue},
            });
        const QJsonObject root{{QStringLiteral("file"), checked.name},
                               {QStringLiteral("model"), host.state.ModelName()},
                               {QStringLiteral("differences"), list}};
        std::printf("%s\n", QJsonDocument(root).toJson(QJsonDocument::Compact).constData());
    } else if (differences.isEmpty()) {
        std::printf("%s\n", qPrintable(kx4::NoDifferenceText()));
    } else {
        for (const kx4::DataDifference& d : differences) std::printf("%s\n", qPrintable(d.text()));
    }
    std::fflush(stdout);
    // 1 when anything differs, else 0.
    return differences.isEmpty() ? kSuccess : kControllerFailed;
}

}  // namespace kx4cli

#include "TransferCommands.h"

#include <QFile>
#include <QFileInfo>

#include "CliProgress.h"
#include "CliSession.h"
#include "base/Messages.h"
#include "files/ControllerImage.h"
#include "files/DataFileReader.h"
#include "files/DataFileSave.h"

namespace kx4cli {

namespace {

constexpr int kFileReadError = 119;
constexpr int kOtherModel = 150;
constexpr int kDeviceRemoved = 118;

// Ctrl-C stops a run before its next register, never inside one.
kx4::ImageRunHooks stopOnInterrupt(CliSession& session, CliProgress& progress) {
    return progress.hooks([&session](const kx4::ImageRegister&) {
        if (session.interrupt().isInterrupted()) session.host().state.TransferCancel = true;
    });
}

QString lastWrittenText(const kx4::ImageRunResult& result) {
    return result.lastWritten
               ? QStringLiteral("last register written: ") + result.lastWritten->name()
               : QStringLiteral("nothing was written");
}

// The exit status and line of a run that did not end well. `written` says
// whether the run wrote to the controller (its stop names the last register).
int reportStopped(CliSession& session, const kx4::ImageRunResult& result, bool writes,
                  const QString& what) {
    QString where;
    if (writes)
        where = lastWrittenText(result);
    else if (result.stoppedAt)
        where = QStringLiteral("at ") + result.stoppedAt->name();
    const QString aside = where.isEmpty() ? QString() : QStringLiteral(" (") + where + ')';
    if (session.removed()) {
        PrintError(kx4::LoadMessage(kDeviceRemoved) + aside);
        return kControllerFailed;
    }
    if (result.result == kx4::ImageRunResult::Cancelled) {
        PrintError(QStringLiteral("interrupted during %1").arg(what) + aside);
        return kInterrupted;
    }
    QString line = result.message;
    if (result.result == kx4::ImageRunResult::Unanswered && result.stoppedAt && writes)
        line += QStringLiteral(" (no answer at %1; %2)").arg(result.stoppedAt->name(), where);
    else
        line += aside;
    PrintError(line);
    return kControllerFailed;
}

// Reads the data file against the model its own header names, so that a bad
// file is found before the port is opened. Empty when it reads cleanly.
QString readDataFile(const QString& path, kx4::DataFileImage& image, QString* fileModel,
                     bool* programRead) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2 (%3)")
            .arg(path, kx4::LoadMessage(kFileReadError), file.errorString());
    const QByteArray first = file.readLine();
    file.seek(0);
    *fileModel = QString::fromLatin1(first.mid(2, 5));
    kx4::DataFileReadContext context{*fileModel, kx4::DefaultChoiceItemCounts()};
    QString fault;
    const auto result = kx4::ReadDataFile(file, image, context, [&](const auto& error) {
        fault = QStringLiteral("%1 line %2: Error No: %3  %4")
                    .arg(path)
                    .arg(error.line)
                    .arg(error.errorNumber)
                    .arg(error.description);
        return true;
    });
    if (result.header != kx4::DataFileHeaderCheck::Passed)
        return QStringLiteral("%1: %2").arg(path, kx4::LoadMessage(kFileReadError));
    *programRead = result.programRead;
    return fault;
}

}  // namespace

int RunUpload(CliSession& session, const CliOptions& options) {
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
    progress.startRun();
    host.state.TransferCancel = false;
    kx4::DataFileImage image;
    for (auto& axis : image.axes) axis = kx4::DefaultAxisFileSettings();
    const kx4::ImageRunResult result =
        kx4::ReadControllerImage(host, image, stopOnInterrupt(session, progress));
    progress.finish();
    if (!result.ok()) {
        const int code = reportStopped(session, result, false, QStringLiteral("the upload"));
        PrintError(QStringLiteral("%1 was not written").arg(options.file));
        return code;
    }
    QString error;
    if (!kx4::SaveDataFileAtomically(options.file, image, &error)) {
        PrintError(error);
        return kUsageOrFile;
    }
    progress.note(QStringLiteral("Uploaded %1 registers of %2 in %3 s to %4")
                      .arg(progress.registersDone())
                      .arg(host.state.ModelName)
                      .arg(progress.seconds(), 0, 'f', 2)
                      .arg(options.file));
    return kSuccess;
}

int RunDownload(CliSession& session, const CliOptions& options) {
    kx4::DataFileImage image;
    for (auto& axis : image.axes) axis = kx4::DefaultAxisFileSettings();
    QString fileModel;
    bool withPrograms = false;
    const QString fault = readDataFile(options.file, image, &fileModel, &withPrograms);
    if (!fault.isEmpty()) {
        PrintError(fault);
        return kUsageOrFile;
    }
    kx4::ControllerState fileState;
    fileState.ModelName = fileModel;
    QStringList problems;
    kx4::ImageWrites(fileState, image, withPrograms, &problems);
    if (!problems.isEmpty()) {
        PrintError(QStringLiteral("%1: %2").arg(options.file, problems.join(QStringLiteral("; "))));
        return kUsageOrFile;
    }

    int status = kSuccess;
    if (!session.open(&status)) return status;
    kx4::Host& host = session.host();
    if (host.state.ModelName.left(5) != fileModel) {
        PrintError(
            QStringLiteral("%1: %2 (the file is for %3, the controller is %4)")
                .arg(options.file, kx4::LoadMessage(kOtherModel), fileModel, host.state.ModelName));
        return kUsageOrFile;
    }

    CliProgress progress(CliProgress::StyleFor(options.quiet, stderr), stderr);
    progress.startRun();
    host.state.TransferCancel = false;
    const kx4::ImageRunResult written =
        kx4::WriteControllerImage(host, image, withPrograms, stopOnInterrupt(session, progress));
    progress.finish();
    if (!written.ok()) return reportStopped(session, written, true, QStringLiteral("the download"));
    const double writeSeconds = progress.seconds();

    if (options.verify) {
        progress.startRun();
        const kx4::ImageRunResult verified =
            kx4::VerifyControllerImage(host, written.written, stopOnInterrupt(session, progress));
        progress.finish();
        if (!verified.ok())
            return reportStopped(session, verified, false, QStringLiteral("the verify"));
    }
    progress.note(QStringLiteral("Downloaded %1 registers from %2 to %3 in %4 s%5")
                      .arg(written.written.size())
                      .arg(options.file)
                      .arg(host.state.ModelName)
                      .arg(writeSeconds, 0, 'f', 2)
                      .arg(options.verify ? QStringLiteral(", verified") : QString()));
    return kSuccess;
}

}  // namespace kx4cli

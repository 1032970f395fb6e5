/*
 * Compares a data file with the controller in two phases. The file is read and checked as a
 * download would check it, and only a file that passes leads to an upload of every model axis
 * through a TransferRun. The upload becomes a controller image the same way TakeUpload builds one.
 * The file is then read again onto a copy of that image, so settings the file omits match the
 * controller, and CompareImages lists what differs.
 */
#include "files/CompareRun.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

#include "base/AskAfterError.h"
#include "base/Messages.h"
#include "files/ControllerImage.h"
#include "files/DataFileReader.h"
#include "files/ImageParamSettings.h"
#include "files/RegularFile.h"
#include "files/TransferRun.h"
#include "link/Host.h"
#include "parameters/ParamUpload.h"
#include "program/ProgramTable.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

namespace {

// Every axis starts from the default file settings, so settings a file leaves out read as
// defaults.
DataFileImage defaultImage() {
    DataFileImage image;
    for (auto& axis : image.axes) axis = DefaultAxisFileSettings();
    return image;
}

// Reads the bytes onto the image; empty when they read whole, else why not.
QString readOnto(const QByteArray& bytes, const QString& model, DataFileImage& image,
                 DataFileSections* sections) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QString fault;
    const DataFileReadResult result =
        ReadDataFile(buffer, image, {model, DefaultChoiceItemCounts()}, [&](const auto& error) {
            // Each reported error overwrites fault, so only the text of the last one is returned.
            fault = RunTimeErrorText({error.errorNumber, error.describedWithLine()});
            return true;
        });
    // A wrong header is refused before any row fault is considered.
    if (result.header == DataFileHeaderCheck::NotDataFile) return LoadMessage(kFileReadError);
    if (result.header == DataFileHeaderCheck::OtherModel) return LoadMessage(kOtherModel);
    *sections = result.sections;
    // A file that reads without fault but holds no section is refused too.
    if (fault.isEmpty() && !result.sections.any()) return NothingToDownloadText();
    return fault;
}

}  // namespace

std::optional<CompareResult> CompareRun(TransferParts& parts, const QString& fileName,
                                        QString* refusal) {
    const ControllerState& state = parts.host.state;
    QFile file;
    QFileDevice::FileError kind = QFileDevice::NoError;
    QString reason;
    switch (OpenRegularFile(file, fileName, &kind, &reason)) {
        case RegularFileOpen::Opened:
            break;
        case RegularFileOpen::NotRegular:
            *refusal = NotRegularFileText(fileName);
            return std::nullopt;
        case RegularFileOpen::Failed:
            *refusal = QStringLiteral("%1: %2").arg(fileName, reason);
            return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    DataFileImage fileOnly = defaultImage();
    DataFileSections sections;
    *refusal = readOnto(bytes, state.ModelName(), fileOnly, &sections);
    if (!refusal->isEmpty()) return std::nullopt;
    QStringList problems;
    // The planned writes are thrown away; the call runs only for the problems a download would
    // meet.
    ImageWrites(state, fileOnly, sections, &problems);
    if (!problems.isEmpty()) {
        *refusal = problems.join(QLatin1Char('\n'));
        return std::nullopt;
    }

    TransferRun run(parts);
    // A run that did not start returns empty with *refusal still empty from the read.
    if (!run.started()) return std::nullopt;
    const AxisFlags axes = ModelAxes(state);
    UploadedData data;
    const TransferOutcome outcome = run.engine().Upload(axes, axes, data);
    if (!outcome.ok()) {
        run.report(outcome);
        return std::nullopt;
    }
    run.hideProgress();
    DataFileImage controller = defaultImage();
    ImageParamSettings settings(controller.axes);
    // The parameters go in before the programs, since StoreUploadedAxis reads the parameter values
    // from settings.
    for (const int axis : {int(X), int(Y)})
        if (axes[axis]) FillParamSettings(settings, axis, data.params);
    controller.axes = settings.axes();
    ProgramTable table;
    FillProgramTable(table, controller);
    for (const int axis : {int(X), int(Y)})
        if (axes[axis])
            StoreUploadedAxis(state, settings.paramValues(), table, axis, data.programs);
    TakeProgramTable(table, controller);
    // What the file leaves unsaid counts as the controller holds it.
    DataFileImage fromFile = controller;
    // The result is ignored: these same bytes already read without fault above.
    readOnto(bytes, state.ModelName(), fromFile, &sections);
    return CompareResult{fileName, CompareImages(state, fromFile, sections, controller)};
}

}  // namespace kx4

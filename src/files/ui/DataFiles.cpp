/*
 * Lets the operator pick a data file in a dialog (or through a test chooser), saves the editors'
 * data to it and reads one back into the parameter store and the program table. SelectDataFile
 * serves both directions and keeps dataFolder_ and the host's saved data folder in step through
 * rememberFolder. Saving collects one image and retries the write until it succeeds or the
 * operator stops, then clears the changed and dirty flags. Reading opens a regular file, applies
 * what was read, sets the flags by whether the read was stopped, and downloads a read program when
 * on line.
 */
#include "files/ui/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "base/AskAfterError.h"
#include "base/Messages.h"
#include "files/ControllerImage.h"
#include "files/DataFileEditor.h"
#include "files/DataFileName.h"
#include "files/DataFileReader.h"
#include "files/DataFileSave.h"
#include "files/DownloadRun.h"
#include "files/FileRunTimeError.h"
#include "files/RegularFile.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"

namespace kx4 {

DataFiles::DataFiles(Host& host, ParameterStore& settings, ProgramTable& table, TransferParts& runs,
                     QWidget* dialogParent)
    : host_(host), settings_(settings), table_(table), runs_(runs), dialogParent_(dialogParent) {}

// A new dialog is built on each call; the default suffix is what the dialog adds to a typed name
// that has none. The result is the first selected file, or an empty text on cancel or when nothing
// is selected.
QString DataFiles::chooseInDialog(Mode mode, const QString& folder) {
    QFileDialog dialog(dialogParent_, QString(), folder, DataFileDialogFilter());
    dialog.setObjectName(QStringLiteral("cmnDlgFile"));
    dialog.setDefaultSuffix(QStringLiteral("kxd"));
    if (mode == Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

// Only when no folder is saved is the default worked out from the application and home folders and
// then saved, so later starts find it.
void DataFiles::LoadDataFolder() {
    dataFolder_ = host_.settings.dataDir();
    if (!dataFolder_.isEmpty()) return;
    dataFolder_ = DefaultDataFolder(QCoreApplication::applicationDirPath(), QDir::homePath());
    host_.settings.setDataDir(dataFolder_);
}

QString DataFiles::SelectDataFile(Mode mode) {
    // A set chooser_ takes the place of the real dialog, so tests answer without a window.
    QString name = chooser_ ? chooser_(mode, dataFolder_) : chooseInDialog(mode, dataFolder_);
    if (name.isEmpty()) return {};
    // Only save names get the data file extension added; an opened name is taken as chosen.
    if (mode == Save) name = WithDataFileExtension(name);
    rememberFolder(name);
    return name;
}

// The host setting is written only when the folder differs, so choosing again in the same folder
// stores nothing.
void DataFiles::rememberFolder(const QString& name) {
    const QString folder = QFileInfo(name).absolutePath();
    if (folder != dataFolder_) {
        dataFolder_ = folder;
        host_.settings.setDataDir(folder);
    }
}

bool DataFiles::SaveDataFile() {
    Prompter& prompter = host_.prompter();
    const QString name = SelectDataFile(Save);
    if (name.isEmpty()) return false;
    // A name without the data file suffix asks kWrongSuffix with No as the default; any answer but
    // Yes ends the save before anything is collected.
    if (!HasDataFileSuffix(name) && prompter.show({LoadMessage(kWrongSuffix),
                                                   PromptButtons::YesNo,
                                                   PromptIcon::Question,
                                                   Answer::No,
                                                   {}}) != Answer::Yes)
        return false;
    // Collected once, before the loop, so every retry writes the same image.
    const DataFileImage image = CollectDataFileImage(host_.state, settings_, table_);
    // The file is replaced only once everything was written, so going on
    // after a failure means trying the whole save again.
    for (;;) {
        QString reason;
        QFileDevice::FileError kind = QFileDevice::NoError;
        if (SaveDataFileAtomically(name, image, &reason, &kind)) break;
        // Yes to kStopWriting gives up and leaves the flags untouched; any other answer goes round
        // and writes again.
        if (AskAfterError(prompter, FileRunTimeError(kind, reason), kStopWriting) == Answer::Yes)
            return false;
    }
    // Only after a complete write are the parameter and program flags of both axes cleared and the
    // name reported.
    settings_.setChanged({false, false});
    runs_.programs.marks.setDirtyAxes({false, false});
    if (fileUsed_) fileUsed_(name);
    return true;
}

// readFile returns false only for a file of another model, which brings the dialog back; a cancel
// (empty name) or any other outcome ends the loop.
void DataFiles::OpenDataFile() {
    for (;;) {
        const QString name = SelectDataFile(Open);
        if (name.isEmpty() || readFile(name)) return;
    }
}

// A named file also becomes the dialogs' start folder; a false return is ignored here, so no
// dialog comes.
void DataFiles::OpenNamedFile(const QString& name) {
    rememberFolder(name);
    readFile(name);
}

// Returns true for every outcome except a file of another model. Open failures and header failures
// are reported and change nothing; a read stopped part way still applies what was read.
bool DataFiles::readFile(const QString& name) {
    const ControllerState& state = host_.state;
    Prompter& prompter = host_.prompter();
    QFile file;
    QFileDevice::FileError kind = QFileDevice::NoError;
    QString reason;
    switch (OpenRegularFile(file, name, &kind, &reason)) {
        case RegularFileOpen::Opened:
            break;
        case RegularFileOpen::NotRegular:
            prompter.inform(NotRegularFileText(name), PromptIcon::Exclamation);
            return true;
        case RegularFileOpen::Failed:
            AskAfterError(prompter, FileRunTimeError(kind, reason), kStopReading);
            return true;
    }
    // The read fills an image that starts as the editors' current data, and that image is what
    // gets applied.
    DataFileImage image = CollectDataFileImage(state, settings_, table_);
    const DataFileReadContext context{state.ModelName(), DefaultChoiceItemCounts()};
    // Each read error asks kStopReading; the read is told to stop only for Yes.
    const auto onError = [&prompter](const DataFileReadError& error) {
        return AskAfterError(prompter, {error.errorNumber, error.describedWithLine()},
                             kStopReading) == Answer::Yes;
    };
    const DataFileReadResult result = ReadDataFile(file, image, context, onError);
    file.close();
    if (result.header == DataFileHeaderCheck::NotDataFile) {
        prompter.inform(LoadMessage(kFileReadError), PromptIcon::Exclamation);
        return true;
    }
    // A file of another model is refused with false, so OpenDataFile offers the dialog again.
    if (result.header == DataFileHeaderCheck::OtherModel) {
        prompter.inform(LoadMessage(kOtherModel), PromptIcon::Exclamation);
        return false;
    }

    if (!result.stopped && !result.sections.any()) {
        // Nothing was read, so nothing changes; the flags stay as they are.
        prompter.inform(NothingToDownloadText(), PromptIcon::Exclamation);
        return true;
    }

    // From here the file counts as used: its name is reported before the settings are applied.
    if (fileUsed_) fileUsed_(name);
    ApplyDataFileSettings(settings_, image, state.is2Axis());
    // The program is applied only when the read reached it, and it uses the parameter values
    // applied just above.
    if (result.programRead)
        ApplyDataFileProgram(state, settings_.paramValues(), table_, runs_.programs.marks, image);
    settings_.takeFile();
    if (result.stopped) {
        // What the stop left half read is neither in the controller nor in a
        // file whole: the settings of its axis, or the program.
        if (result.stoppedAxis >= 0)
            settings_.setChanged(result.stoppedAxis, true);
        else
            runs_.programs.marks.setDirtyAxes({true, true});
    } else {
        settings_.setChanged({false, false});
        runs_.programs.marks.setDirtyAxes({false, false});
        // The download writes what the file held; a read-back that finds a
        // register the controller did not take marks its axis again.
        if (result.programRead && state.Connected()) {
            // Only axes of the model get their sections; the others stay default-constructed in
            // held.
            const AxisFlags model = ModelAxes(state);
            std::array<AxisSections, 2> held{};
            for (const int axis : {int(X), int(Y)})
                if (model[axis]) held[axis] = result.sections.axes[axis];
            DownloadRun(runs_, held, model);
        }
    }
    // The program editor goes back to register 0 after any read that reached the program, stopped
    // or not.
    if (result.programRead) runs_.windows.showProgramFromStart();
    return true;
}

}  // namespace kx4

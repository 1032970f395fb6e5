#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace kx4 {

class Host;
class ParameterStore;
class ProgramTable;
struct TransferParts;

// Saving the editors to a data file and reading one back, from the File
// menus and the exit prompt. A program read while on line is downloaded with
// everything else at once.
class DataFiles {
public:
    enum Mode { Open = 0, Save = 1 };
    // Chooses a file name in the dialog of the mode, starting in `folder`;
    // an empty name when the operator cancelled.
    using Chooser = std::function<QString(Mode mode, const QString& folder)>;

    DataFiles(Host& host, ParameterStore& settings, ProgramTable& table, TransferParts& runs,
              QWidget* dialogParent);

    // The name chosen in the open or save dialog, or an empty text. Its folder
    // becomes the start folder of the dialogs (saved when it changed).
    QString SelectDataFile(Mode mode);
    // True when a file was written completely.
    bool SaveDataFile();
    void OpenDataFile();
    // Reads the named file as File > Open reads the file chosen in its dialog,
    // with the same messages (a recent file, a file dropped on the window).
    void OpenNamedFile(const QString& name);

    // Told the name of each file opened or saved.
    void setFileUsed(std::function<void(const QString& name)> used) { fileUsed_ = std::move(used); }

    // The start folder of the dialogs: the saved one, or the default data
    // folder (then saved).
    void LoadDataFolder();
    const QString& dataFolder() const { return dataFolder_; }

    // Tests answer the file dialogs.
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

private:
    QString chooseInDialog(Mode mode, const QString& folder);
    void rememberFolder(const QString& name);
    // One reading of the named file; false when the dialog should come again.
    bool readFile(const QString& name);

    Host& host_;
    ParameterStore& settings_;
    ProgramTable& table_;
    TransferParts& runs_;
    QPointer<QWidget> dialogParent_;
    Chooser chooser_;
    std::function<void(const QString& name)> fileUsed_;
    QString dataFolder_;
};

}  // namespace kx4

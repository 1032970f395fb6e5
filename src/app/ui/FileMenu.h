#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "files/TransferRun.h"

namespace kx4 {

class DataFiles;
class ExitPrompt;
class FrmCompare;
class FrmMain;
class FrmParameter;
class Host;
class ProgramStore;
class ProgramTable;
class RecentFiles;
class RecentFilesMenu;
class RunWindows;

// The main window's File menu and what stands behind it: the upload and
// download runs of every item, the data files, and the exit prompt. A
// transfer item first connects when the link is down (with the waiting
// notice) and does nothing more when that fails; the main window takes the
// focus after each item. The data files opened or saved last are offered
// again, and a data file dropped on the main window is read as Open reads it.
class FileMenu : public QObject {
    Q_OBJECT
public:
    FileMenu(Host& host, FrmMain& frmMain, FrmParameter& frmParameter, ProgramStore& programs,
             QObject* parent = nullptr);
    ~FileMenu() override;

    TransferParts& runs() { return *runs_; }
    RunWindows& runWindows() { return *runWindows_; }
    DataFiles& dataFiles() { return *dataFiles_; }
    ExitPrompt& exitPrompt() { return *exitPrompt_; }
    RecentFiles& recentFiles() { return *recentFiles_; }
    RecentFilesMenu& recentFilesMenu() { return *recentMenu_; }

    // Connects as the menus do: the waiting notice while ConnectController tries.
    bool ensureConnected();
    void transferFromMenu(bool upload, TransferScope scope, int axisItem);
    // File > "Compare with Controller...": a file, the controller read, the differences.
    void compareWithController();
    // The last compare window while it is open.
    FrmCompare* compareWindow() const;

private:
    void connectItems();

    Host& host_;
    FrmMain& main_;
    std::unique_ptr<RunWindows> runWindows_;
    std::unique_ptr<TransferParts> runs_;
    std::unique_ptr<DataFiles> dataFiles_;
    std::unique_ptr<ExitPrompt> exitPrompt_;
    QPointer<FrmCompare> compareWindow_;
    std::unique_ptr<RecentFiles> recentFiles_;
    RecentFilesMenu* recentMenu_ = nullptr;  // a child of this menu
};

}  // namespace kx4

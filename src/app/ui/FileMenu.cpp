/*
 * Builds the objects behind the File menu in a fixed order and wires the menu items to them. The
 * run windows come first. Then come the run parts, which bundle the host, parameter store,
 * programs and run windows. DataFiles and the exit prompt are built next, and both are given those
 * run parts; the exit prompt also gets ensureConnected as its way to connect. The transfer items
 * and the compare item all pass through ensureConnected before they start an upload, download or
 * compare run. Opening or saving a data file records its name in the recent list, and a
 * DataFileDrop is attached to the main window.
 */
#include "app/ui/FileMenu.h"

#include <QAction>
#include <QMenu>

#include "app/ui/DataFileDrop.h"
#include "app/ui/RecentFilesMenu.h"
#include "app/ui/SmallWindows.h"
#include "base/Prompter.h"
#include "files/CompareRun.h"
#include "files/DownloadRun.h"
#include "files/RecentFiles.h"
#include "files/UploadRun.h"
#include "files/ui/DataFiles.h"
#include "files/ui/ExitPrompt.h"
#include "files/ui/FrmCompare.h"
#include "files/ui/RunWindows.h"
#include "link/Host.h"
#include "operation/ui/FrmMain.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"

namespace kx4 {

FileMenu::FileMenu(Host& host, FrmMain& frmMain, FrmParameter& frmParameter, ProgramStore& programs,
                   QObject* parent)
    : QObject(parent),
      host_(host),
      main_(frmMain),
      runWindows_(std::make_unique<RunWindows>(host.prompter(), &frmMain)) {
    // The run parts are given the run windows made just above, and dataFiles_ and exitPrompt_ are
    // then given these parts, so this order of construction matters.
    runs_ = std::make_unique<TransferParts>(
        TransferParts{host, frmParameter.store(), programs, *runWindows_});
    dataFiles_ =
        std::make_unique<DataFiles>(host, frmParameter.store(), programs.table, *runs_, &frmMain);
    exitPrompt_ = std::make_unique<ExitPrompt>(
        host, *dataFiles_, *runs_, [this] { return ensureConnected(); }, &frmMain);
    connectItems();
    recentFiles_ = std::make_unique<RecentFiles>(host.settings);
    // The callback reaches recentMenu_, which is assigned only a few lines below, so no file use
    // may be reported before the constructor has finished.
    dataFiles_->setFileUsed([this](const QString& name) {
        recentFiles_->add(name);
        recentMenu_->refresh();
    });
    // Under Save, before the transfers.
    auto* recent = new QMenu(tr("Recent Files"), &frmMain);
    recent->setObjectName(QStringLiteral("menuRecent"));
    main_.menuMain[0]->insertMenu(main_.menuFile[2], recent);
    recentMenu_ = new RecentFilesMenu(*recentFiles_, *dataFiles_, *recent, this);
    // The drop handler is a child of this object, so no pointer to it is kept; it is deleted
    // together with the menu.
    new DataFileDrop(frmMain, *dataFiles_, this);
}

FileMenu::~FileMenu() = default;

void FileMenu::connectItems() {
    connect(main_.menuFile[FrmMain::FileOpen], &QAction::triggered, this, [this] {
        dataFiles_->OpenDataFile();
        main_.activateWindow();
    });
    connect(main_.menuFile[FrmMain::FileSave], &QAction::triggered, this,
            [this] { dataFiles_->SaveDataFile(); });
    auto* compare = new QAction(QStringLiteral("&Compare with Controller..."), &main_);
    compare->setObjectName(QStringLiteral("menuCompare"));
    main_.menuMain[0]->insertAction(main_.menuFile[5], compare);
    connect(compare, &QAction::triggered, this, [this] { compareWithController(); });
    // Connects one menu action to transferFromMenu, with the direction, scope and axis item fixed
    // in the lambda.
    const auto items = [this](bool upload, TransferScope scope, QAction* item, int axisItem) {
        connect(item, &QAction::triggered, this,
                [this, upload, scope, axisItem] { transferFromMenu(upload, scope, axisItem); });
    };
    // The read-back after downloads: on unless the operator turned it off.
    runs_->verifyAfterDownload = host_.settings.verifyAfterDownload();
    main_.menuVerify->setChecked(runs_->verifyAfterDownload);
    connect(main_.menuVerify, &QAction::toggled, this, [this](bool on) {
        runs_->verifyAfterDownload = on;
        host_.settings.setVerifyAfterDownload(on);
    });
    items(true, TransferScope::All, main_.menuUpload[0], 0);
    items(false, TransferScope::All, main_.menuDown[0], 0);
    // Entries 0 to 2 of each per-scope menu pass axis items 0 to 2. In transferFromMenu, 0 means
    // the model's own axes, 1 means X and 2 means Y.
    for (int i = 0; i < 3; ++i) {
        items(true, TransferScope::Prg, main_.menuUpPrg[i], i);
        items(true, TransferScope::Para, main_.menuUpPara[i], i);
        items(false, TransferScope::Prg, main_.menuDownPrg[i], i);
        items(false, TransferScope::Para, main_.menuDownPara[i], i);
    }
}

// When already connected it returns at once with no notice. Otherwise the notice stays up while
// the attempt runs, the link's messages are shown before the notice closes, and the result is
// whether that attempt connected.
bool FileMenu::ensureConnected() {
    if (host_.state.Connected()) return true;
    FrmConnectMsg notice(&main_);
    notice.show();
    const ConnectOutcome outcome = host_.link.ConnectController();
    ShowLinkMessages(host_.prompter(), outcome.messages);
    notice.close();
    return outcome.connected;
}

void FileMenu::transferFromMenu(bool upload, TransferScope scope, int axisItem) {
    if (!ensureConnected()) return;
    // For example, axisItem 1 picks X, axisItem 2 picks Y, and 0 or any other value takes the axes
    // from the controller's model.
    const TransferAxes axes = axisItem == 1   ? TransferAxes::X
                              : axisItem == 2 ? TransferAxes::Y
                                              : AxesOfModel(host_.state);
    if (upload)
        UploadRun(*runs_, scope, axes);
    else
        DownloadRun(*runs_, scope, axes);
    main_.activateWindow();
}

FrmCompare* FileMenu::compareWindow() const {
    return compareWindow_.data();
}

// Nothing happens if the file dialog is cancelled or the connection fails. A refusal text is shown
// even when a result came back, and with no result the run ends there.
void FileMenu::compareWithController() {
    const QString name = dataFiles_->SelectDataFile(DataFiles::Open);
    if (name.isEmpty() || !ensureConnected()) return;
    QString refusal;
    const std::optional<CompareResult> result = CompareRun(*runs_, name, &refusal);
    if (!refusal.isEmpty()) host_.prompter().inform(refusal, PromptIcon::Exclamation);
    if (!result) return;
    // Only one compare window exists at a time: an open one is closed first. WA_DeleteOnClose
    // together with the QPointer member make compareWindow() return null once the window is gone.
    if (compareWindow_) compareWindow_->close();
    auto* window = new FrmCompare(name, result->differences, &main_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Both requests from the window connect first. The file request reopens the compared file
    // through DataFiles; the controller request runs a full upload with the model's axes.
    connect(window, &FrmCompare::downloadFileAsked, this, [this, name] {
        if (ensureConnected()) dataFiles_->OpenNamedFile(name);
    });
    connect(window, &FrmCompare::openControllerAsked, this, [this] {
        if (ensureConnected()) UploadRun(*runs_, TransferScope::All, AxesOfModel(host_.state));
    });
    compareWindow_ = window;
    window->show();
}

}  // namespace kx4

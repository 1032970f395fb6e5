/*
 * Decides whether the main window or the desktop session may end, asking about unsaved parameters
 * and programs. ConfirmSessionEnd asks and keeps the answer in confirmed_, which the following
 * ConfirmClose uses once instead of asking again. Neither asks while a transfer runs. After Yes,
 * ask offers frmMessage and hands its choice to DataFiles::SaveDataFile or to a download of
 * everything for the model's axes.
 */
#include "files/ui/ExitPrompt.h"

#include "base/Messages.h"
#include "base/Prompter.h"
#include "files/DownloadRun.h"
#include "files/ui/DataFiles.h"
#include "files/ui/FrmMessage.h"
#include "link/Host.h"
#include "program/ProgramStore.h"

namespace kx4 {

ExitPrompt::ExitPrompt(Host& host, DataFiles& files, TransferParts& runs,
                       std::function<bool()> ensureConnected, QWidget* parent)
    : host_(host),
      files_(files),
      runs_(runs),
      ensureConnected_(std::move(ensureConnected)),
      parent_(parent) {}

bool ExitPrompt::unsavedData() const {
    return host_.parameters().paramsChanged(X) || host_.parameters().paramsChanged(Y) ||
           runs_.programs.marks.anyDirty();
}

bool ExitPrompt::ConfirmClose() {
    // A transfer run owns the link and the windows until it ends.
    if (runs_.running) return false;
    // confirmed_ is cleared when used, so a later close asks again.
    if (confirmed_) {
        confirmed_ = false;
        return true;
    }
    return ask();
}

bool ExitPrompt::ConfirmSessionEnd() {
    if (runs_.running) return false;
    confirmed_ = ask();
    return confirmed_;
}

// Only Yes leads on to frmMessage; No closes without saving, while Cancel, the default, keeps the
// program open.
bool ExitPrompt::ask() {
    if (!unsavedData()) return true;
    const Answer answer = host_.prompter().show({LoadMessage(kSaveQuestion),
                                                 PromptButtons::YesNoCancel,
                                                 PromptIcon::Question,
                                                 Answer::Cancel,
                                                 {}});
    if (answer == Answer::No) return true;
    if (answer != Answer::Yes) return false;
    // The window lives in its own scope so it is gone before the chosen action runs; mSaveFlg
    // stays Cancel when it closes without a button.
    int choice = FrmMessage::Cancel;
    {
        FrmMessage window(LoadMessage(kWhichWay), parent_);
        window.exec();
        choice = window.mSaveFlg;
    }
    switch (choice) {
        case FrmMessage::Download:
            return download();
        case FrmMessage::File:
            return files_.SaveDataFile();
        default:
            return false;
    }
}

bool ExitPrompt::download() {
    // Off line, ensureConnected_ must be set and succeed, otherwise the close is refused.
    if (!host_.state.Connected() && !(ensureConnected_ && ensureConnected_())) return false;
    return DownloadRun(runs_, TransferScope::All, AxesOfModel(host_.state));
}

}  // namespace kx4

#pragma once

#include <QPointer>
#include <functional>

class QWidget;

namespace kx4 {

class DataFiles;
class Host;
struct TransferParts;

// The question about unsaved data before the program ends, for every way
// the main window closes. With changed parameters or programs (the parameter store's marks,
// the program store's marks) it asks message 125; Yes offers frmMessage: "Download"
// writes everything to the controller (connecting first when off line),
// "File" saves a data file; a failure of either, "Cancel" and closing the
// choice keep the program open.
class ExitPrompt {
public:
    ExitPrompt(Host& host, DataFiles& files, TransferParts& runs,
               std::function<bool()> ensureConnected, QWidget* parent);

    // True when the main window may close.
    bool ConfirmClose();
    // The desktop session is ending and lets the program ask: true when it
    // may end. The main window's close that follows does not ask again.
    bool ConfirmSessionEnd();

    bool unsavedData() const;

private:
    bool ask();
    bool download();

    Host& host_;
    DataFiles& files_;
    TransferParts& runs_;
    std::function<bool()> ensureConnected_;
    QPointer<QWidget> parent_;
    bool confirmed_ = false;
};

}  // namespace kx4

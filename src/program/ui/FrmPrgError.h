#pragma once

#include <QDialog>
#include <array>

class QPlainTextEdit;
class QPushButton;

namespace kx4 {

// frmPrgError: the report of the checks before a program download, one
// line per failed check. "Download Cancel" ends the download, "Continue"
// and the close box let it go on. Created for each showing.
class FrmPrgError : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrgError(const QString& mMessageText, QWidget* parent = nullptr);

    // "Download Cancel" was pressed.
    bool downloadCancelled() const { return downloadCancelled_; }

    QPlainTextEdit* txtMessage = nullptr;
    std::array<QPushButton*, 2> cmdClose{};  // 0 Continue, 1 Download Cancel

private:
    bool downloadCancelled_ = false;
};

}  // namespace kx4

#pragma once

#include <QDialog>
#include <array>

class QPlainTextEdit;
class QPushButton;

namespace kx4 {

struct ControllerState;

// frmPrgError: the report of the checks before a program download, one
// line per failed check. "Download Cancel" sets TransferCancel, "Continue"
// clears it; the close box leaves it as it was. Created for each showing.
class FrmPrgError : public QDialog {
    Q_OBJECT
public:
    FrmPrgError(ControllerState& state, const QString& mMessageText, QWidget* parent = nullptr);

    QPlainTextEdit* txtMessage = nullptr;
    std::array<QPushButton*, 2> cmdClose{};  // 0 Continue, 1 Download Cancel

private:
    ControllerState& state_;
};

}  // namespace kx4

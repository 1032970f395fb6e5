#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace kx4 {

// frmMessage: what to do with unsaved data, "Download", "File" or "Cancel".
// The button pressed is in mSaveFlg (0, 1, 2); closing the window any other
// way counts as "Cancel". Created each time it is shown.
class FrmMessage : public QDialog {
    Q_OBJECT
public:
    enum Choice { Download = 0, File = 1, Cancel = 2 };

    explicit FrmMessage(const QString& text, QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    std::array<QPushButton*, 3> cmdExec{};  // right to left
    int mSaveFlg = Cancel;
};

}  // namespace kx4

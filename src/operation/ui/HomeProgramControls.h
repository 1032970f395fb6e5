#pragma once

#include <QObject>

namespace kx4 {

class FrmMain;
class HomeProgram;
class OperationPanel;

// Connects the "Home Search" and "Program" groups of the main window to the
// home and program commands, and keeps the register box and its scroll bar
// to the registers 0 to 63.
class HomeProgramControls : public QObject {
    Q_OBJECT
public:
    HomeProgramControls(FrmMain& frmMain, OperationPanel& panel, HomeProgram& commands,
                        QObject* parent = nullptr);

    void RegisterChanged();
    void RegisterLeft();
    void ScrollChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& main_;
    OperationPanel& panel_;
};

}  // namespace kx4

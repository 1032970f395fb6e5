#pragma once

#include <QObject>

namespace kx4 {

class FrmMain;
class Host;
class OperationPanel;

// The Reset button (resets the controller and returns the panel to idle at
// once) and the Clear buttons of the axis rows (clear a position counter).
class ResetClear : public QObject {
    Q_OBJECT
public:
    ResetClear(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent = nullptr);

    void Reset();
    void Clear(int axis);

private:
    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
};

}  // namespace kx4

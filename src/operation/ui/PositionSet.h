#pragma once

#include <QObject>
#include <QStringList>

#include "link/ControllerState.h"

namespace kx4 {

class FrmMain;
class Host;
class OperationPanel;

// The "ABS. Position Set" button: checks the register of the Program group
// and the ticked axes, asks the program side to teach the present positions
// into that register, and moves the register box on to the next register.
class PositionSet : public QObject {
    Q_OBJECT
public:
    PositionSet(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent = nullptr);

    void AbsPositionSet();

signals:
    // reg 0 to 63; axes as ticked; speed the selected speed button, 1 to 5;
    // positions the position labels' texts of X and Y.
    void teachRequested(int reg, kx4::AxisFlags axes, int speed, const QStringList& positions);

private:
    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
};

}  // namespace kx4

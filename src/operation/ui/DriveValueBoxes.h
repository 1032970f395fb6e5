#pragma once

#include <QObject>

class QLineEdit;

namespace kx4 {

class FrmMain;
class Host;
class JogDrive;
class OperationPanel;

// The preset and Speed5 boxes of the axis rows with the Speed5 up-down and
// its step list: the checks while typing, the normalisation when the box is
// left, the arrow keys between the X and Y boxes, and the Speed5 value sent
// to a moving axis.
class DriveValueBoxes : public QObject {
    Q_OBJECT
public:
    DriveValueBoxes(Host& host, FrmMain& frmMain, OperationPanel& panel, JogDrive& jog,
                    QObject* parent = nullptr);

    void Speed5Changed(int axis);
    void Speed5Left(int axis);
    void PresetChanged(int axis);
    void PresetLeft(int axis);
    void SpeedRateClick(int axis);
    void Speed5Stepped(int axis, int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int axis, bool isSpeed5, QEvent* event);
    void entered(QLineEdit* box);

    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
    JogDrive& jog_;
};

}  // namespace kx4

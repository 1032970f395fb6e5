#pragma once

#include <QWidget>
#include <array>

#include "operation/JoyDirections.h"

class QComboBox;
class QPushButton;

namespace kx4 {

class Host;
class JogDrive;
class OperationPanel;

// The joystick window: four direction buttons around a centre STOP, four
// diagonal buttons that move both axes at once, four axis stop buttons, and
// the lists that choose the horizontal axis and the signs. It drives with the
// main window's jog mode, speed and values; it only chooses directions. A
// direction button's caption ("X-", "Y+") is what it drives. The window is
// created once and hidden when closed.
class FrmJOY : public QWidget {
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum Stop { StopLeft = 0, StopRight = 1, StopTop = 2, StopBottom = 3, StopCentre = 4 };

    FrmJOY(Host& host, OperationPanel& panel, JogDrive& jog, QWidget* parent);

    std::array<QPushButton*, 4> cmdRun;    // left, right, top, bottom
    std::array<QPushButton*, 4> cmdRunXY;  // top-left, top-right, bottom-right, bottom-left
    std::array<QPushButton*, 5> cmdStop;
    QComboBox* cmbXY;
    std::array<QComboBox*, 2> cmbDirection;  // right button's sign, bottom button's sign
    QPushButton* cmdClose;

    // Puts the stored layout ("X+-" when none) on the lists and the captions.
    void LoadLayout();
    // Which axis runs across, and the signs of the right and bottom buttons.
    const QString& layout() const { return layout_; }
    void XYClick();
    void DirectionClick(int list);
    void DriveStartBoth(int corner);
    void StopPress(int stop, bool byMouse);
    // Everything but Close follows the jog buttons' enabling.
    void setDriveControlsEnabled(bool enabled);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildLayout();
    void connectButtons();
    void saveLayout();
    void placeAtScreenEdge();
    void setSign(QPushButton* button, const QString& sign);
    void setLetter(QPushButton* button, const QString& letter);
    QPushButton* sideButton(int side) const { return cmdRun[side]; }

    Host& host_;
    OperationPanel& panel_;
    JogDrive& jog_;
    QString layout_ = QString::fromLatin1(kDefaultJoyLayout);
};

}  // namespace kx4

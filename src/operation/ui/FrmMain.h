#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "widgets/OnLineLabel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kx4 {

class Lamp;
class UpDown;

// The main window: the operation panel with one row per axis, the jog mode,
// speed select, home search and program groups, the lamps, the error labels,
// the window buttons and the File, Option and Help menus. It only shows and
// forwards; the rules of the panel live in their own classes, which connect
// to these controls. Control arrays are std::arrays whose elements carry the
// objectName "name_index".
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the design numbers them.
    enum RunButton { RunXMinus = 0, RunYMinus = 1, RunXPlus = 2, RunYPlus = 3 };
    enum HomeButton { HomeRun = 0, HomeStop = 1 };
    enum ProgramButton { ProgramRun = 0, ProgramStep = 1, ProgramStop = 2 };
    enum WindowButton { DspParameter = 0, DspProgramEdit = 1, DspInputOutput = 2, DspExit = 3 };
    enum FileItem { FileOpen = 0, FileSave = 1, FileUpload = 3, FileDownload = 4, FileExit = 6 };
    // menuPort[17] is the USB item; items 1 to 16 are COM1 to COM16.
    static constexpr int kUsbPortItem = 17;

    explicit FrmMain(QWidget* parent = nullptr);

    // Axis rows (index 0 = X, 1 = Y).
    QLabel* lblX;
    QLabel* lblY;
    std::array<QLabel*, 2> lblPosition;
    std::array<QLabel*, 2> lblSpeed;
    std::array<QPushButton*, 4> cmdRun;  // RunButton: X-, Y-, X+, Y+
    std::array<QPushButton*, 2> cmdStop;
    std::array<QPushButton*, 2> cmdClear;
    std::array<QLineEdit*, 2> txtPulse;
    std::array<QLineEdit*, 2> txtSpeed5;
    std::array<UpDown*, 2> upSpeed5;
    std::array<QComboBox*, 2> cmbSpeedR;

    // Jog mode and speed select.
    QGroupBox* fraJogMode;
    std::array<QRadioButton*, 3> optJog;
    QGroupBox* fraSpeed;
    std::array<QRadioButton*, 5> optSpeed;

    // Home search.
    QGroupBox* fraHome;
    std::array<QCheckBox*, 2> chkHome;
    std::array<QLabel*, 2> lblHmStatus;
    std::array<QPushButton*, 2> cmdHome;  // Run, Stop

    // Program.
    QGroupBox* fraProgram;
    QLineEdit* txtReg;
    QScrollBar* VScroll1;
    std::array<QCheckBox*, 2> chkProgram;
    std::array<QLabel*, 2> lblPrgStatus;
    std::array<QLabel*, 2> lblReg;
    std::array<QPushButton*, 3> cmdProgram;  // Run, Step, Stop

    // Buttons, lamps and labels.
    QPushButton* cmdReset;
    QPushButton* cmdPosSet;
    QPushButton* cmdJOY;
    std::array<QPushButton*, 4> cmdDsp;
    OnLineLabel* lblOnLine;
    std::array<Lamp*, 2> pctRun;
    std::array<Lamp*, 2> pctError;
    QLabel* lblXrun;
    QLabel* lblYrun;
    QLabel* lblXerr;
    QLabel* lblYerr;
    std::array<QLabel*, 2> lblError;

    // Menus.
    std::array<QMenu*, 3> menuMain;  // File, Option, Help
    std::array<QAction*, 7> menuFile;
    std::array<QAction*, 3> menuUpload;
    std::array<QAction*, 3> menuUpPrg;
    std::array<QAction*, 3> menuUpPara;
    std::array<QAction*, 3> menuDown;
    std::array<QAction*, 3> menuDownPrg;
    std::array<QAction*, 3> menuDownPara;
    std::array<QAction*, 18> menuPort{};  // 1..16 = COM1..COM16, 17 = USB; 0 unused
    std::array<QAction*, 6> menuBps{};    // 0 separator, 3 = 38400, 4 = 19200, 5 = 9600
    // Read every register back after a download (the host's own option).
    QAction* menuVerify = nullptr;
    QAction* menuVersion;
    QAction* menuTraffic;
    QAction* menuTrend;
    QAction* menuConnectionCheck;

    // Asked first on every close of the window (menu, close box, window
    // manager, a program's close()); false keeps the window open.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

signals:
    // A key press on the window, or a mouse press on its background.
    void backgroundPressed();
    // The window is about to close; a handler may veto with accept = false.
    void closeRequested(bool* accept);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildAxisRows();
    QWidget* buildModeGroups();
    QWidget* buildHomeGroup();
    QWidget* buildProgramGroup();
    QWidget* buildStatusArea();
    void buildMenus();

    std::function<bool()> closeGuard_;
};

}  // namespace kx4

/*
 * Lays out the main window's controls and menus and leaves them as public members. The constructor
 * builds the axis rows, then a middle row with the jog/speed, home and program groups, then the
 * status area and the menus. Only after that does it apply accessible names and tab order, because
 * both need every widget to exist. The only action wired here is File Exit to close(). Key and
 * mouse presses that reach the window emit backgroundPressed, and closing passes an optional guard
 * and then closeRequested, where receivers can veto it.
 */
#include "operation/ui/FrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/PortNames.h"
#include "link/ProgramRegisters.h"
#include "operation/ui/FrmMainAccessibility.h"
#include "widgets/Indexed.h"
#include "widgets/Lamp.h"
#include "widgets/OnLineLabel.h"
#include "widgets/UpDown.h"

namespace kx4 {

namespace {

// Position and speed readouts are right-aligned sunken panels that start at "0" and are at least
// 110 pixels wide.
QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* label = named(new QLabel(QStringLiteral("0"), parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

// Small centred sunken panels for the home status, program status and register cells, at least 44
// pixels wide.
QLabel* statusLabel(QWidget* parent, const QString& name) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(44);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KX4S2A 2Axis Motion Controller"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panel"));
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildAxisRows());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildModeGroups());
    middle->addWidget(buildHomeGroup());
    middle->addWidget(buildProgramGroup());
    layout->addLayout(middle);
    layout->addWidget(buildStatusArea());
    setCentralWidget(central);
    buildMenus();
    // StrongFocus lets the window itself take keyboard focus, so key presses that no child takes
    // can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    applyAccessibleNames(*this);
    applyTabOrder(*this);
}

QWidget* FrmMain::buildAxisRows() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // There is one entry per grid column. The empty ones leave the axis letter, the four small
    // buttons and the up-down without a header. Columns 1, 2, 7, 8 and 10 line up with the widgets
    // placed below.
    const QStringList headers{"", "Position", "Speed",  "", "",           "",
                              "", "Preset",   "Speed5", "", "Speed5 Rate"};
    for (int c = 0; c < headers.size(); ++c)
        if (!headers[c].isEmpty()) grid->addWidget(new QLabel(headers[c], box), 0, c);
    lblX = named(new QLabel(QStringLiteral("X"), box), QStringLiteral("lblX"));
    lblY = named(new QLabel(QStringLiteral("Y"), box), QStringLiteral("lblY"));
    const std::array<QLabel*, 2> axisLabels{lblX, lblY};
    for (int a = 0; a < 2; ++a) {
        // Row 0 holds the headers, so X is on row 1 and Y on row 2.
        const int row = a + 1;
        lblPosition[a] = valueLabel(box, indexed("lblPosition", a));
        lblSpeed[a] = valueLabel(box, indexed("lblSpeed", a));
        // cmdRun holds the minus buttons at 0 (X) and 1 (Y) and the plus buttons at 2 (X) and 3
        // (Y), so a + 2 is the plus button of the same axis.
        cmdRun[a] = named(new QPushButton(QStringLiteral("-"), box), indexed("cmdRun", a));
        cmdRun[a + 2] = named(new QPushButton(QStringLiteral("+"), box), indexed("cmdRun", a + 2));
        cmdStop[a] = named(new QPushButton(QStringLiteral("\u25A0"), box), indexed("cmdStop", a));
        cmdClear[a] = named(new QPushButton(QStringLiteral("C"), box), indexed("cmdClear", a));
        // The preset pulse starts as "1,000" with a thousands separator and takes up to 16
        // characters. Speed5 starts at 100 and takes up to 5.
        txtPulse[a] = named(new QLineEdit(QStringLiteral("1,000"), box), indexed("txtPulse", a));
        txtPulse[a]->setMaxLength(16);
        txtPulse[a]->setAlignment(Qt::AlignRight);
        txtSpeed5[a] = named(new QLineEdit(QStringLiteral("100"), box), indexed("txtSpeed5", a));
        txtSpeed5[a]->setMaxLength(5);
        txtSpeed5[a]->setAlignment(Qt::AlignRight);
        upSpeed5[a] = named(new UpDown(box), indexed("upSpeed5", a));
        cmbSpeedR[a] = named(new QComboBox(box), indexed("cmbSpeedR", a));
        cmbSpeedR[a]->addItems({"1", "10", "100"});
        cmbSpeedR[a]->setCurrentIndex(0);
        for (QPushButton* b : {cmdRun[a], cmdRun[a + 2], cmdStop[a], cmdClear[a]})
            b->setFixedWidth(36);
        grid->addWidget(axisLabels[a], row, 0);
        grid->addWidget(lblPosition[a], row, 1);
        grid->addWidget(lblSpeed[a], row, 2);
        // Each row runs: letter, position, speed, minus, stop, plus, clear, preset, Speed5 with
        // its up-down, then rate.
        grid->addWidget(cmdRun[a], row, 3);
        grid->addWidget(cmdStop[a], row, 4);
        grid->addWidget(cmdRun[a + 2], row, 5);
        grid->addWidget(cmdClear[a], row, 6);
        grid->addWidget(txtPulse[a], row, 7);
        grid->addWidget(txtSpeed5[a], row, 8);
        grid->addWidget(upSpeed5[a], row, 9);
        grid->addWidget(cmbSpeedR[a], row, 10);
    }
    return box;
}

QWidget* FrmMain::buildModeGroups() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    fraJogMode =
        named(new QGroupBox(QStringLiteral("Jog Mode"), box), QStringLiteral("fraJogMode"));
    auto* jogLayout = new QVBoxLayout(fraJogMode);
    const QStringList jogNames{"Scan", "Continuous", "Preset"};
    // Qt makes radio buttons exclusive among siblings of one parent, so the jog mode and speed
    // choices, each in its own group box, do not clear each other.
    for (int i = 0; i < 3; ++i) {
        optJog[i] = named(new QRadioButton(jogNames[i], fraJogMode), indexed("optJog", i));
        jogLayout->addWidget(optJog[i]);
    }
    // Preset jog and speed 5 are the starting choices.
    optJog[2]->setChecked(true);
    fraSpeed =
        named(new QGroupBox(QStringLiteral("Speed Select"), box), QStringLiteral("fraSpeed"));
    auto* speedLayout = new QHBoxLayout(fraSpeed);
    for (int i = 0; i < 5; ++i) {
        optSpeed[i] =
            named(new QRadioButton(QString::number(i + 1), fraSpeed), indexed("optSpeed", i));
        speedLayout->addWidget(optSpeed[i]);
    }
    optSpeed[4]->setChecked(true);
    column->addWidget(fraJogMode);
    column->addWidget(fraSpeed);
    return box;
}

QWidget* FrmMain::buildHomeGroup() {
    fraHome = named(new QGroupBox(QStringLiteral("Home Search"), this), QStringLiteral("fraHome"));
    auto* grid = new QGridLayout(fraHome);
    for (int a = 0; a < 2; ++a) {
        chkHome[a] =
            named(new QCheckBox(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"), fraHome),
                  indexed("chkHome", a));
        // Both axes start selected for the home search, each with an empty status cell beside it.
        chkHome[a]->setChecked(true);
        lblHmStatus[a] = statusLabel(fraHome, indexed("lblHmStatus", a));
        grid->addWidget(chkHome[a], a, 0);
        grid->addWidget(lblHmStatus[a], a, 1);
    }
    const QStringList captions{"Run", "Stop"};
    for (int i = 0; i < 2; ++i) {
        cmdHome[i] = named(new QPushButton(captions[i], fraHome), indexed("cmdHome", i));
        grid->addWidget(cmdHome[i], 2, i);
    }
    return fraHome;
}

QWidget* FrmMain::buildProgramGroup() {
    fraProgram =
        named(new QGroupBox(QStringLiteral("Program"), this), QStringLiteral("fraProgram"));
    auto* grid = new QGridLayout(fraProgram);
    grid->addWidget(new QLabel(QStringLiteral("REG"), fraProgram), 0, 0);
    txtReg = named(new QLineEdit(QStringLiteral("0"), fraProgram), QStringLiteral("txtReg"));
    // Two characters hold the register numbers from the 0 to 63 range the labels show. The scroll
    // bar spans 0 to kLastProgramRegister.
    txtReg->setMaxLength(2);
    txtReg->setFixedWidth(36);
    VScroll1 = named(new QScrollBar(Qt::Vertical, fraProgram), QStringLiteral("VScroll1"));
    VScroll1->setRange(0, kLastProgramRegister);
    VScroll1->setFixedHeight(36);
    grid->addWidget(txtReg, 0, 1);
    grid->addWidget(VScroll1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min 0"), fraProgram), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Max63"), fraProgram), 0, 4);
    for (int a = 0; a < 2; ++a) {
        chkProgram[a] =
            named(new QCheckBox(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"), fraProgram),
                  indexed("chkProgram", a));
        chkProgram[a]->setChecked(true);
        lblPrgStatus[a] = statusLabel(fraProgram, indexed("lblPrgStatus", a));
        lblReg[a] = statusLabel(fraProgram, indexed("lblReg", a));
        grid->addWidget(chkProgram[a], a + 1, 0);
        // The status cell spans two columns, so the register cell lands in column 3 under the Min
        // label.
        grid->addWidget(lblPrgStatus[a], a + 1, 1, 1, 2);
        grid->addWidget(lblReg[a], a + 1, 3);
    }
    const QStringList captions{"Run", "Step", "Stop"};
    for (int i = 0; i < 3; ++i) {
        cmdProgram[i] = named(new QPushButton(captions[i], fraProgram), indexed("cmdProgram", i));
        // The column skips 1 after Run, putting Run in column 0, Step in 2 and Stop in 3.
        grid->addWidget(cmdProgram[i], 3, i + (i > 0 ? 1 : 0), 1, i == 0 ? 1 : 1);
    }
    return fraProgram;
}

QWidget* FrmMain::buildStatusArea() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    lblOnLine = named(new OnLineLabel(box), QStringLiteral("lblOnLine"));
    lblOnLine->setAlignment(Qt::AlignCenter);
    lblOnLine->setMinimumWidth(90);
    lblXrun = named(new QLabel(QStringLiteral("X-RUN"), box), QStringLiteral("lblXrun"));
    lblYrun = named(new QLabel(QStringLiteral("Y-RUN"), box), QStringLiteral("lblYrun"));
    lblXerr = named(new QLabel(QStringLiteral("X-ERR"), box), QStringLiteral("lblXerr"));
    lblYerr = named(new QLabel(QStringLiteral("Y-ERR"), box), QStringLiteral("lblYerr"));
    for (int a = 0; a < 2; ++a) {
        pctRun[a] = named(new Lamp(box), indexed("pctRun", a));
        pctError[a] = named(new Lamp(box), indexed("pctError", a));
    }
    // After the link label, row 0 alternates lamp and caption: X run, Y run, X error, Y error.
    grid->addWidget(lblOnLine, 0, 0);
    grid->addWidget(pctRun[0], 0, 1);
    grid->addWidget(lblXrun, 0, 2);
    grid->addWidget(pctRun[1], 0, 3);
    grid->addWidget(lblYrun, 0, 4);
    grid->addWidget(pctError[0], 0, 5);
    grid->addWidget(lblXerr, 0, 6);
    grid->addWidget(pctError[1], 0, 7);
    grid->addWidget(lblYerr, 0, 8);

    grid->addWidget(new QLabel(QStringLiteral("Error Code"), box), 1, 0);
    for (int i = 0; i < 2; ++i) {
        lblError[i] = named(new QLabel(box), indexed("lblError", i));
        lblError[i]->setFrameShape(QFrame::Panel);
        lblError[i]->setFrameShadow(QFrame::Sunken);
    }
    lblError[0]->setMinimumWidth(40);
    // The first error cell spans columns 1 and 2, and the second spans 3 to 8, filling the rest of
    // the row.
    grid->addWidget(lblError[0], 1, 1, 1, 2);
    grid->addWidget(lblError[1], 1, 3, 1, 6);

    cmdReset = named(new QPushButton(QStringLiteral("Reset"), box), QStringLiteral("cmdReset"));
    cmdPosSet = named(new QPushButton(QStringLiteral("ABS. Position Set"), box),
                      QStringLiteral("cmdPosSet"));
    cmdJOY = named(new QPushButton(QStringLiteral("JOY Stick..."), box), QStringLiteral("cmdJOY"));
    // cmdDsp order: 0 is parameter/mode, 1 program edit, 2 input/output, 3 Exit.
    const QStringList dsp{"Parameter/Mode...", "ProgramEdit...", "Input/Output...", "Exit"};
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdPosSet);
    buttons->addWidget(cmdJOY);
    for (int i = 0; i < 4; ++i) {
        cmdDsp[i] = named(new QPushButton(dsp[i], box), indexed("cmdDsp", i));
        buttons->addWidget(cmdDsp[i]);
    }
    // The button row spans all nine grid columns, 0 to 8, used above.
    grid->addLayout(buttons, 2, 0, 1, 9);
    return box;
}

void FrmMain::buildMenus() {
    // The ampersand in each caption marks the Alt mnemonic letter.
    menuMain[0] = menuBar()->addMenu(QStringLiteral("File(&F)"));
    menuMain[1] = menuBar()->addMenu(QStringLiteral("Option(&O)"));
    menuMain[2] = menuBar()->addMenu(QStringLiteral("Help(&H)"));
    menuMain[0]->setObjectName(QStringLiteral("menuMain_0"));
    menuMain[1]->setObjectName(QStringLiteral("menuMain_1"));
    menuMain[2]->setObjectName(QStringLiteral("menuMain_2"));

    QMenu* file = menuMain[0];
    menuFile[FileOpen] = file->addAction(QStringLiteral("Open(&O)..."));
    menuFile[FileSave] = file->addAction(QStringLiteral("Save(&S)..."));
    // Separators also take slots in menuFile (2 and 5), so there is one slot per entry of the File
    // menu.
    menuFile[2] = file->addSeparator();
    QMenu* upload = file->addMenu(QStringLiteral("Upload"));
    // For a submenu, the action stored is its menuAction(), the entry shown in the parent menu.
    menuFile[FileUpload] = upload->menuAction();
    QMenu* download = file->addMenu(QStringLiteral("Download"));
    menuFile[FileDownload] = download->menuAction();
    menuFile[5] = file->addSeparator();
    menuFile[FileExit] = file->addAction(QStringLiteral("Exit(&X)"));
    // Exit goes through close(), so the close guard and closeRequested apply to it as well.
    connect(menuFile[FileExit], &QAction::triggered, this, &QWidget::close);

    // Fills a three-entry array with All, X-axis and Y-axis, in that order, for each Program and
    // Parameter submenu.
    const auto axisItems = [](QMenu* menu, std::array<QAction*, 3>& items) {
        items[0] = menu->addAction(QStringLiteral("All"));
        items[1] = menu->addAction(QStringLiteral("X-axis"));
        items[2] = menu->addAction(QStringLiteral("Y-axis"));
    };
    menuUpload[0] = upload->addAction(QStringLiteral("All"));
    QMenu* upPrg = upload->addMenu(QStringLiteral("Program"));
    menuUpload[1] = upPrg->menuAction();
    axisItems(upPrg, menuUpPrg);
    QMenu* upPara = upload->addMenu(QStringLiteral("Parameter"));
    menuUpload[2] = upPara->menuAction();
    axisItems(upPara, menuUpPara);
    menuDown[0] = download->addAction(QStringLiteral("All"));
    QMenu* downPrg = download->addMenu(QStringLiteral("Program"));
    menuDown[1] = downPrg->menuAction();
    axisItems(downPrg, menuDownPrg);
    QMenu* downPara = download->addMenu(QStringLiteral("Parameter"));
    menuDown[2] = downPara->menuAction();
    axisItems(downPara, menuDownPara);
    menuFile[0]->setObjectName(QStringLiteral("menuFile_0"));
    menuFile[1]->setObjectName(QStringLiteral("menuFile_1"));
    menuFile[6]->setObjectName(QStringLiteral("menuFile_6"));

    QMenu* option = menuMain[1];
    for (int n = 1; n <= 16; ++n) {
        // menuPort is indexed by port number 1 to 16, with captions from PortName(n).
        menuPort[n] = option->addAction(PortName(n));
        menuPort[n]->setCheckable(true);
        menuPort[n]->setObjectName(indexed("menuPort", n));
    }
    menuPort[kUsbPortItem] = option->addAction(QStringLiteral("USB"));
    menuPort[kUsbPortItem]->setCheckable(true);
    // The USB entry is created checkable but hidden.
    menuPort[kUsbPortItem]->setVisible(false);
    menuPort[kUsbPortItem]->setObjectName(indexed("menuPort", kUsbPortItem));
    // menuBps slot 0 holds the separator, and slots 3 to 5 hold 38400, 19200 and 9600 bps, with
    // 9600 checked at start.
    menuBps[0] = option->addSeparator();
    const std::array<std::pair<int, const char*>, 3> rates{
        {{3, "38400BPS"}, {4, "19200BPS"}, {5, "9600BPS"}}};
    for (const auto& [index, caption] : rates) {
        menuBps[index] = option->addAction(QLatin1String(caption));
        menuBps[index]->setCheckable(true);
        menuBps[index]->setObjectName(indexed("menuBps", index));
    }
    menuBps[5]->setChecked(true);
    option->addSeparator();
    menuVerify = option->addAction(QStringLiteral("Verify after download"));
    menuVerify->setCheckable(true);
    // Verify after download starts switched on.
    menuVerify->setChecked(true);
    menuVerify->setObjectName(QStringLiteral("menuVerify"));

    menuVersion = menuMain[2]->addAction(QStringLiteral("Version(&V)..."));
    menuVersion->setObjectName(QStringLiteral("menuVersion"));
    menuMain[2]->addSeparator();
    menuTraffic = menuMain[2]->addAction(QStringLiteral("Traffic..."));
    menuTraffic->setObjectName(QStringLiteral("menuTraffic"));
    menuTrend = menuMain[2]->addAction(QStringLiteral("Trend..."));
    menuTrend->setObjectName(QStringLiteral("menuTrend"));
    menuConnectionCheck = menuMain[2]->addAction(QStringLiteral("Connection check..."));
    menuConnectionCheck->setObjectName(QStringLiteral("menuConnectionCheck"));
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
    // Emitted before the base handling, for each key press that reaches the main window.
    emit backgroundPressed();
    QMainWindow::keyPressEvent(event);
}

void FrmMain::mousePressEvent(QMouseEvent* event) {
    // Emitted in the same way for mouse presses that reach the main window.
    emit backgroundPressed();
    QMainWindow::mousePressEvent(event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // A guard that is set and returns false cancels the close before any closeRequested receiver
    // runs.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    // accept starts true, so with no receiver the window closes. A receiver vetoes by setting
    // *accept to false during the emit, because the value is read as soon as emit returns.
    bool accept = true;
    emit closeRequested(&accept);
    if (accept)
        event->accept();
    else
        event->ignore();
}

}  // namespace kx4

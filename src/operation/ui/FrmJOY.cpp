/*
 * Builds the joystick window and turns its button presses into jog commands. Direction buttons
 * start a drive on press and end it on release, and the drive is read from the button's caption at
 * that moment. So the layout lists only have to rewrite captions for the buttons to drive another
 * axis or sign. The layout is kept as a three-character string (horizontal axis, right sign,
 * bottom sign) that the list handlers update and store, and that LoadLayout reads back. Handlers
 * clear the panel's error display first and send nothing unless the host reports a connection.
 */
#include "operation/ui/FrmJOY.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <functional>

#include "link/Host.h"
#include "link/WorkingWindows.h"
#include "operation/JogDrive.h"
#include "operation/JoyDirections.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmJOYAccessibility.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/PressReleaseFilter.h"
#include "widgets/Indexed.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

// This is the gap, in twips, left between the window's bottom edge and the bottom of the screen.
constexpr int kBottomGapTwips = 1000;
constexpr int kLayoutSize = 3;  // horizontal axis, right sign, bottom sign

// Each joystick button is a fixed 44 by 44 pixel square, so the grid cells stay even whatever the
// caption.
QPushButton* button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(44, 44);
    return b;
}

}  // namespace

// CustomizeWindowHint with only the title hint gives a title bar without the system buttons, so
// the window is left through Close, which hides it.
FrmJOY::FrmJOY(Host& host, OperationPanel& panel, JogDrive& jog, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      host_(host),
      panel_(panel),
      jog_(jog) {
    setObjectName(QStringLiteral("frmJOY"));
    setWindowTitle(QStringLiteral("JOY Stick"));
    buildLayout();
    connectButtons();
    // The size is fixed from the layout's hint before placement, because placeAtScreenEdge works
    // from the frame size.
    setFixedSize(sizeHint());
    placeAtScreenEdge();
    // Names are applied after buildLayout because they are built from the current captions, which
    // stay the design ones until LoadLayout changes them.
    applyAccessibleNames(*this);
    applyTabOrder(*this);
    // Transfers lock it with the other working windows.
    host_.windows.install(
        WorkingWindows::Joystick, this, [this](bool on) { setEnabled(on); },
        [this] { activateWindow(); });
}

void FrmJOY::buildLayout() {
    // The captions follow the Side order (left, right, top, bottom), which gives the design layout
    // with X across, right plus and bottom minus.
    const QStringList designCaptions{"X-", "X+", "Y+", "Y-"};
    for (int i = 0; i < 4; ++i) {
        cmdRun[i] = button(this, designCaptions[i], indexed("cmdRun", i));
        cmdRunXY[i] = button(this, QStringLiteral("XY"), indexed("cmdRunXY", i));
        cmdStop[i] = button(this, QStringLiteral("\u25A0"), indexed("cmdStop", i));
    }
    // The loop made the four side stops with a square glyph. Index StopCentre (4) is the fifth
    // button, the STOP between them.
    cmdStop[StopCentre] = button(this, QStringLiteral("STOP"), indexed("cmdStop", StopCentre));
    cmbXY = new QComboBox(this);
    cmbXY->setObjectName(QStringLiteral("cmbXY"));
    cmbXY->addItems({"X", "Y"});
    for (int k = 0; k < 2; ++k) {
        cmbDirection[k] = new QComboBox(this);
        cmbDirection[k]->setObjectName(indexed("cmbDirection", k));
        cmbDirection[k]->addItems({"+", "-"});
    }
    cmbDirection[1]->setCurrentIndex(1);  // the design layout "X+-": minus at the bottom
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // The grid is a cross: run buttons on the outer ring at rows and columns 0, 2 and 4, stop
    // buttons one cell inward, and the centre stop at (2,2). The lists sit in columns 5 and 6 and
    // in row 5.
    auto* grid = new QGridLayout(this);
    grid->addWidget(cmdRunXY[0], 0, 0);
    grid->addWidget(cmdRun[Top], 0, 2);
    grid->addWidget(cmdRunXY[1], 0, 4);
    grid->addWidget(cmdStop[StopTop], 1, 2);
    grid->addWidget(cmdRun[Left], 2, 0);
    grid->addWidget(cmdStop[StopLeft], 2, 1);
    grid->addWidget(cmdStop[StopCentre], 2, 2);
    grid->addWidget(cmdStop[StopRight], 2, 3);
    grid->addWidget(cmdRun[Right], 2, 4);
    grid->addWidget(cmdStop[StopBottom], 3, 2);
    grid->addWidget(cmdRunXY[3], 4, 0);
    grid->addWidget(cmdRun[Bottom], 4, 2);
    grid->addWidget(cmdRunXY[2], 4, 4);
    grid->addWidget(new QLabel(QStringLiteral("Axis"), this), 1, 5);
    grid->addWidget(cmbXY, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Right"), this), 2, 5);
    grid->addWidget(cmbDirection[0], 2, 6);
    grid->addWidget(new QLabel(QStringLiteral("Bottom"), this), 5, 1);
    grid->addWidget(cmbDirection[1], 5, 2);
    grid->addWidget(cmdClose, 5, 6);
}

void FrmJOY::connectButtons() {
    for (int i = 0; i < 4; ++i) {
        // Press and release come from the filter rather than clicked(), so holding a direction
        // button drives and letting go ends the drive.
        auto* direction = PressReleaseFilter::watch(cmdRun[i]);
        connect(direction, &PressReleaseFilter::pressed, this, [this, i] {
            panel_.ClearErrorDisplay();
            // The caption is read at press time, so a layout change made between presses retargets
            // the button.
            if (host_.state.Connected()) jog_.DriveStart(DirectionIndex(cmdRun[i]->text()));
        });
        connect(direction, &PressReleaseFilter::released, this, [this, i] {
            if (host_.state.Connected()) jog_.DriveEnd(DirectionIndex(cmdRun[i]->text()));
        });
        auto* diagonal = PressReleaseFilter::watch(cmdRunXY[i]);
        connect(diagonal, &PressReleaseFilter::pressed, this, [this, i] {
            panel_.ClearErrorDisplay();
            if (host_.state.Connected()) DriveStartBoth(i);
        });
        // Releasing a diagonal stops something only in Scan jog mode. It passes byMouse as true,
        // so StopPress's scan-start check applies: in Scan mode before the start is done, the
        // release is only noted.
        connect(diagonal, &PressReleaseFilter::released, this, [this] {
            if (host_.state.Connected() && jog_.jogMode() == JogDrive::Scan)
                StopPress(StopCentre, true);
        });
    }
    for (int k = 0; k < 5; ++k) {
        connect(PressReleaseFilter::watch(cmdStop[k]), &PressReleaseFilter::pressed, this,
                [this, k](bool byMouse) { StopPress(k, byMouse); });
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so LoadLayout calls the
    // handlers itself.
    connect(cmbXY, &QComboBox::activated, this, &FrmJOY::XYClick);
    for (int k = 0; k < 2; ++k)
        connect(cmbDirection[k], &QComboBox::activated, this, [this, k] { DirectionClick(k); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        panel_.ClearErrorDisplay();
        hide();
    });
}

void FrmJOY::placeAtScreenEdge() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // QRect's right() and bottom() lie one pixel inside the edge, hence the +1. For example, on a
    // 1920-wide screen a 300-pixel frame gets x = 1919 + 1 - 300 = 1620, flush with the right
    // edge.
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.right() + 1 - size.width(),
         area.bottom() + 1 - size.height() - TwipsToPixels(kBottomGapTwips, this));
}

void FrmJOY::setSign(QPushButton* b, const QString& sign) {
    // Keeps the axis letter and replaces the rest, so "X-" with "+" becomes "X+". setLetter below
    // does the reverse, so "X-" with "Y" becomes "Y-".
    b->setText(b->text().left(1) + sign);
}

void FrmJOY::setLetter(QPushButton* b, const QString& letter) {
    b->setText(letter + b->text().mid(1));
}

void FrmJOY::saveLayout() {
    host_.settings.setJoyLayout(layout_);
}

void FrmJOY::LoadLayout() {
    layout_ = host_.settings.joyLayout();
    if (layout_.isEmpty()) layout_ = QString::fromLatin1(kDefaultJoyLayout);
    // The handlers below rewrite layout_; the choices come from what was stored.
    const QString stored = layout_;
    // A position past the end counts as no match, so each missing character chooses the second
    // entry (Y or minus). For example, a stored "Y" gives Y across, right minus and bottom minus.
    const auto is = [&](int i, char c) { return i < stored.size() && stored[i] == QLatin1Char(c); };
    // A list whose entry does not change runs no handler, so a first start
    // with the design layout stores nothing.
    const auto choose = [](QComboBox* list, int index, const std::function<void()>& handler) {
        if (list->currentIndex() == index) return;
        list->setCurrentIndex(index);
        handler();
    };
    // For example, a stored "Y-+" differs from the design lists in all three places, so all three
    // handlers run and each one stores the updated string.
    choose(cmbXY, is(0, 'X') ? 0 : 1, [this] { XYClick(); });
    choose(cmbDirection[0], is(1, '+') ? 0 : 1, [this] { DirectionClick(0); });
    choose(cmbDirection[1], is(2, '+') ? 0 : 1, [this] { DirectionClick(1); });
}

void FrmJOY::XYClick() {
    panel_.ClearErrorDisplay();
    const QString horizontal =
        cmbXY->currentIndex() != 0 ? QStringLiteral("Y") : QStringLiteral("X");
    const QString vertical =
        horizontal == QLatin1String("X") ? QStringLiteral("Y") : QStringLiteral("X");
    // Pads to three characters with spaces and never cuts, so the index written below is in range
    // even for a short stored value; "X" becomes "X  ".
    layout_ = layout_.leftJustified(kLayoutSize, QLatin1Char(' '));
    layout_[0] = horizontal[0];
    setLetter(cmdRun[Left], horizontal);
    setLetter(cmdRun[Right], horizontal);
    setLetter(cmdRun[Top], vertical);
    setLetter(cmdRun[Bottom], vertical);
    // The names are rebuilt because the direction, diagonal and stop names quote the captions that
    // were just changed.
    applyAccessibleNames(*this);
    saveLayout();
}

void FrmJOY::DirectionClick(int list) {
    panel_.ClearErrorDisplay();
    const QString sign =
        cmbDirection[list]->currentIndex() != 0 ? QStringLiteral("-") : QStringLiteral("+");
    layout_ = layout_.leftJustified(kLayoutSize, QLatin1Char(' '));
    // List 0 sets the right button's sign and gives the left one OppositeSign of it. List 1 does
    // the same for the bottom and top buttons.
    if (list == 0) {
        layout_[1] = sign[0];
        setSign(cmdRun[Right], sign);
        setSign(cmdRun[Left], OppositeSign(sign));
    } else {
        layout_[2] = sign[0];
        setSign(cmdRun[Bottom], sign);
        setSign(cmdRun[Top], OppositeSign(sign));
    }
    applyAccessibleNames(*this);
    saveLayout();
}

void FrmJOY::DriveStartBoth(int corner) {
    // The diagonal is taken from the current captions of the corner's two side buttons, so it
    // follows the layout lists.
    const CornerSides sides = SidesOfCorner(corner);
    jog_.DriveStartBoth(DiagonalOf(cmdRun[static_cast<int>(sides.horizontal)]->text(),
                                   cmdRun[static_cast<int>(sides.vertical)]->text()));
}

void FrmJOY::StopPress(int stop, bool byMouse) {
    const ControllerState& st = host_.state;
    panel_.ClearErrorDisplay();
    if (!st.Connected()) return;
    PanelModel& model = panel_.model();
    // Only a stop flagged byMouse in Scan mode waits for the start sequence. Any other stop goes
    // straight to SendStop.
    if (byMouse && jog_.jogMode() == JogDrive::Scan && !model.scanStartDone()) {
        // The running start sequence stops the drive when it is done.
        model.noteScanRelease();
        return;
    }
    // Left and right stops stop the horizontal axis, and top and bottom stops stop the other one.
    // For example, with Y across (index 1) the top stop sends "X". The centre, or any other index,
    // sends "XY".
    const bool horizontalIsX = cmbXY->currentIndex() == 0;
    QString axes;
    switch (stop) {
        case StopLeft:
        case StopRight:
            axes = horizontalIsX ? QStringLiteral("X") : QStringLiteral("Y");
            break;
        case StopTop:
        case StopBottom:
            axes = horizontalIsX ? QStringLiteral("Y") : QStringLiteral("X");
            break;
        default:
            axes = QStringLiteral("XY");
            break;
    }
    jog_.SendStop(axes);
}

void FrmJOY::setDriveControlsEnabled(bool enabled) {
    for (QPushButton* b : cmdRun) b->setEnabled(enabled);
    for (QPushButton* b : cmdRunXY) b->setEnabled(enabled);
    for (QPushButton* b : cmdStop) b->setEnabled(enabled);
    for (QComboBox* c : cmbDirection) c->setEnabled(enabled);
    cmbXY->setEnabled(enabled);
    // Close stays enabled whatever the flag, so the window can still be hidden while driving is
    // locked.
    cmdClose->setEnabled(true);
}

void FrmJOY::mousePressEvent(QMouseEvent* event) {
    // A click on the window's background also clears the error display before the normal handling
    // runs.
    panel_.ClearErrorDisplay();
    QWidget::mousePressEvent(event);
}

}  // namespace kx4

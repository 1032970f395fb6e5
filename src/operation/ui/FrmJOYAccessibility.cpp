/*
 * Builds the joystick window's spoken names from the captions its buttons carry at the moment of
 * the call, and sets a tab order that follows the grid. Fixed controls are named through
 * nameControls by object name. The run, diagonal and side stop buttons are named directly.
 */
#include "operation/ui/FrmJOYAccessibility.h"

#include <QComboBox>
#include <QPushButton>

#include "operation/JoyDirections.h"
#include "operation/ui/FrmJOY.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

namespace {

// kSides follows the Side and side-stop indices 0 to 3, and kCorners follows the cmdRunXY order.
constexpr const char* kSides[4] = {"Left", "Right", "Top", "Bottom"};
constexpr const char* kCorners[4] = {"Top-left", "Top-right", "Bottom-right", "Bottom-left"};

// "X-" is said "X minus".
QString spokenDirection(const QString& caption) {
    // Any text after the letter other than "-" is spoken as plus.
    return caption.left(1) + (caption.mid(1) == QLatin1String("-") ? QStringLiteral(" minus")
                                                                   : QStringLiteral(" plus"));
}

QString spokenSign(bool minus) {
    return minus ? QStringLiteral(" minus") : QStringLiteral(" plus");
}

}  // namespace

void applyAccessibleNames(FrmJOY& w) {
    nameControls(w, {
                        {"cmdStop_4", "Centre stop", "Stops both axes"},
                        {"cmbXY", "Horizontal axis", "Axis of the left and right buttons"},
                        {"cmbDirection_0", "Right button sign", "Direction of the right button"},
                        {"cmbDirection_1", "Bottom button sign", "Direction of the bottom button"},
                    });
    for (int side = 0; side < 4; ++side) {
        // With the design captions, the right button becomes "Right jog, X plus".
        w.cmdRun[side]->setAccessibleName(
            QStringLiteral("%1 jog, %2")
                .arg(QLatin1String(kSides[side]), spokenDirection(w.cmdRun[side]->text())));
    }
    for (int corner = 0; corner < 4; ++corner) {
        const CornerSides sides = SidesOfCorner(corner);
        // The diagonal signs come from the two side buttons' current captions, so the corner names
        // follow the layout lists.
        const DiagonalSigns signs = DiagonalOf(w.cmdRun[static_cast<int>(sides.horizontal)]->text(),
                                               w.cmdRun[static_cast<int>(sides.vertical)]->text());
        w.cmdRunXY[corner]->setAccessibleName(QStringLiteral("%1 jog, X%2 Y%3")
                                                  .arg(QLatin1String(kCorners[corner]),
                                                       spokenSign(signs.xMinus),
                                                       spokenSign(signs.yMinus)));
    }
    // A stop button stops the axis of the direction buttons beside it.
    for (int stop = FrmJOY::StopLeft; stop <= FrmJOY::StopBottom; ++stop) {
        // The stop index equals the side index for 0 to 3, so each stop reads the axis letter of
        // the run button on its side. For example, with Y across, the top stop is named "Top stop,
        // X".
        w.cmdStop[stop]->setAccessibleName(
            QStringLiteral("%1 stop, %2")
                .arg(QLatin1String(kSides[stop]), w.cmdRun[stop]->text().left(1)));
    }
}

void applyTabOrder(FrmJOY& w) {
    using J = FrmJOY;
    // Each list comes after the row it sits on: cmbXY after the top stop, the right sign after the
    // right button, and the bottom sign just before Close.
    chainTabOrder({
        w.cmdRunXY[0],
        w.cmdRun[J::Top],
        w.cmdRunXY[1],
        w.cmdStop[J::StopTop],
        w.cmbXY,
        w.cmdRun[J::Left],
        w.cmdStop[J::StopLeft],
        w.cmdStop[J::StopCentre],
        w.cmdStop[J::StopRight],
        w.cmdRun[J::Right],
        w.cmbDirection[0],
        w.cmdStop[J::StopBottom],
        w.cmdRunXY[3],
        w.cmdRun[J::Bottom],
        w.cmdRunXY[2],
        w.cmbDirection[1],
        w.cmdClose,
    });
}

}  // namespace kx4

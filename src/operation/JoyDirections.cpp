/*
 * Maps the joystick window's direction captions to the main window's jog indexes and to the signs
 * of a diagonal drive, and maps each corner to its two neighbouring buttons. The functions keep no
 * state.
 */
#include "operation/JoyDirections.h"

namespace kx4 {

int DirectionIndex(const QString& caption) {
    if (caption == QLatin1String("Y-")) return 1;
    if (caption == QLatin1String("X+")) return 2;
    if (caption == QLatin1String("Y+")) return 3;
    return 0;
}

CornerSides SidesOfCorner(int corner) {
    switch (corner) {
        case 1:
            return {JoySide::Right, JoySide::Top};
        case 2:
            return {JoySide::Right, JoySide::Bottom};
        case 3:
            return {JoySide::Left, JoySide::Bottom};
        default:
            return {JoySide::Left, JoySide::Top};
    }
}

DiagonalSigns DiagonalOf(const QString& captionA, const QString& captionB) {
    const int a = DirectionIndex(captionA);
    const int b = DirectionIndex(captionB);
    // X is minus when either caption is "X-" or an unknown caption (index 0), and Y is minus when
    // either is "Y-". For example, "X+" and "Y-" give X plus and Y minus.
    return {a == 0 || b == 0, a == 1 || b == 1};
}

QString OppositeSign(const QString& sign) {
    // Any text other than "-" gives "-".
    return sign == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-");
}

}  // namespace kx4

#pragma once

#include <QString>

namespace kx4 {

// The joystick window's directions. A direction button's caption is an axis
// letter and a sign ("X-", "Y+"); the layout text holds the axis of the
// horizontal buttons, the sign of the right button and the sign of the bottom
// button.
// The layout of a first start: X across, plus on the right, minus at the bottom.
inline constexpr char kDefaultJoyLayout[] = "X+-";

// The main window's jog button index of a caption: "X-" 0, "Y-" 1, "X+" 2,
// "Y+" 3, anything else 0.
int DirectionIndex(const QString& caption);

// The two neighbouring direction buttons of a diagonal corner (0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left).
enum class JoySide { Left, Right, Top, Bottom };
struct CornerSides {
    JoySide horizontal;
    JoySide vertical;
};
CornerSides SidesOfCorner(int corner);

// The signs of a diagonal drive made of two direction captions.
struct DiagonalSigns {
    bool xMinus;
    bool yMinus;
};
DiagonalSigns DiagonalOf(const QString& captionA, const QString& captionB);

QString OppositeSign(const QString& sign);

}  // namespace kx4

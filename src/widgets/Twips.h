#pragma once

#include <QScreen>
#include <QWidget>

namespace kx4 {

// Window placements are given in twips, 1/1440 inch.
inline int TwipsToPixels(int twips, const QWidget* widget) {
    const QScreen* screen = widget->screen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

}  // namespace kx4

/*
 * A fixed 20 by 20 label showing one of two pictures from the image folder beside the executable,
 * reloaded from disk on every setLit call.
 */
#include "app/ui/Lamp.h"

#include <QCoreApplication>
#include <QPixmap>

namespace kx4 {

Lamp::Lamp(QWidget* parent) : QLabel(parent) {
    setFixedSize(20, 20);
    setScaledContents(true);
    const QPixmap dark(imagePath(false));
    if (!dark.isNull()) setPixmap(dark);
}

QString Lamp::imagePath(bool lit) {
    return QCoreApplication::applicationDirPath() +
           (lit ? QStringLiteral("/image/OnLamp.ico") : QStringLiteral("/image/OffLamp.ico"));
}

void Lamp::setLit(bool lit) {
    lit_ = lit;
    const QPixmap picture(imagePath(lit));
    // lit_ has already changed, so isLit follows the request even when the picture is missing.
    if (picture.isNull()) return;
    setPixmap(picture);
    ++loads_;
}

}  // namespace kx4

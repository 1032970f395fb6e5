/*
 * A fixed 20x20 label showing a lamp picture; setLit reloads the picture on every call but tells
 * assistive tools only when the state actually flips.
 */
#include "widgets/Lamp.h"

#include <QPixmap>

#include "widgets/AccessibleValue.h"
#include "widgets/ImageFolder.h"

namespace kx4 {

Lamp::Lamp(QWidget* parent, const QString& imageFolder)
    : QLabel(parent), folder_(imageFolder.isEmpty() ? kx4::imageFolder() : imageFolder) {
    setFixedSize(20, 20);
    setScaledContents(true);
    const QPixmap dark(imagePath(false));
    // This first picture is not counted by loadCount.
    if (!dark.isNull()) setPixmap(dark);
}

QString Lamp::imagePath(bool lit) const {
    return folder_ + (lit ? QStringLiteral("/OnLamp.ico") : QStringLiteral("/OffLamp.ico"));
}

void Lamp::setLit(bool lit) {
    // Compared before the store, so a repeated setLit is not announced.
    const bool changed = lit != lit_;
    lit_ = lit;
    if (changed) announceValue(this);
    const QPixmap picture(imagePath(lit));
    if (picture.isNull()) return;
    setPixmap(picture);
    ++loads_;
}

}  // namespace kx4

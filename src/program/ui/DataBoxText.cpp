/*
 * Shows a program-made text whole, raising the box's limit to fit.
 */
#include "program/ui/DataBoxText.h"

#include <QLineEdit>

namespace kx4 {

void ShowWholeText(QLineEdit* box, const QString& text) {
    box->setMaxLength(qMax(kDataBoxTypedLength, int(text.size())));
    box->setText(text);
}

}  // namespace kx4

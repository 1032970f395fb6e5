/*
 * A label showing the link state as text and background colour; the text is also what assistive
 * tools read as its value.
 */
#include "widgets/OnLineLabel.h"

#include "widgets/AccessibleValue.h"

namespace kx4 {

OnLineLabel::OnLineLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setOnLine(false);
}

void OnLineLabel::setOnLine(bool on) {
    const QString shown = on ? QStringLiteral("On Line") : QStringLiteral("Off Line");
    // Compared with the old text before setText, so only a real change is announced.
    const bool changed = shown != text();
    setText(shown);
    if (changed) announceValue(this);
    setStyleSheet(on ? QStringLiteral("QLabel { background-color: rgb(255,0,0); color: white; }")
                     : QStringLiteral("QLabel { background-color: rgb(0,0,255); color: white; }"));
}

}  // namespace kx4

#include "widgets/OnLineLabel.h"

namespace kx4 {

OnLineLabel::OnLineLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setOnLine(false);
}

void OnLineLabel::setOnLine(bool on) {
    setText(on ? QStringLiteral("On Line") : QStringLiteral("Off Line"));
    setStyleSheet(on ? QStringLiteral("QLabel { background-color: rgb(255,0,0); color: white; }")
                     : QStringLiteral("QLabel { background-color: rgb(0,0,255); color: white; }"));
}

}  // namespace kx4

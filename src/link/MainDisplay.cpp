#include "link/MainDisplay.h"

namespace kx4 {

void MainDisplay::setOnLine(bool on) {
    onLine_ = on;
    emit onLineChanged(on);
}

void MainDisplay::setErrorLabels(const QString& code, const QString& text) {
    // Every error reply without an error clears the labels: mostly they are clear already.
    if (code == errorCode_ && text == errorText_) return;
    errorCode_ = code;
    errorText_ = text;
    emit errorLabelsChanged(code, text);
}

}  // namespace kx4

/*
 * Holds the operation panel's state. Each setter stores a value only when it differs, and only
 * then emits a signal: choicesChanged for the operator's choices, or a per-axis signal carrying
 * the new home or program status. Listeners therefore hear only real changes. The running flags
 * and the Scan handshake flags change silently; beginScanStart and endScanStart bracket a start
 * sequence.
 */
#include "operation/PanelModel.h"

namespace kx4 {

const QString PanelModel::kRun = QStringLiteral("Run");
const QString PanelModel::kStep = QStringLiteral("Step");
const QString PanelModel::kPause = QStringLiteral("Pause");

namespace {

// Assigns the value and reports whether it differed, which gates every signal emitted below.
template <typename T>
bool change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

PanelModel::PanelModel(QObject* parent) : QObject(parent) {}

void PanelModel::setJogMode(JogMode mode) {
    if (change(jogMode_, mode)) emit choicesChanged();
}

void PanelModel::setSpeedSelect(int index) {
    // An index outside 0 to 4 is ignored, with no signal.
    if (index < 0 || index >= kSpeedCount) return;
    if (change(speedSelect_, index)) emit choicesChanged();
}

void PanelModel::setPresetText(int axis, const QString& text) {
    if (change(presetText_[axis], text)) emit choicesChanged();
}

void PanelModel::setSpeed5Text(int axis, const QString& text) {
    if (change(speed5Text_[axis], text)) emit choicesChanged();
}

void PanelModel::setHomeTicked(int axis, bool ticked) {
    if (change(homeTicked_[axis], ticked)) emit choicesChanged();
}

void PanelModel::setProgramTicked(int axis, bool ticked) {
    if (change(programTicked_[axis], ticked)) emit choicesChanged();
}

void PanelModel::setRegisterText(const QString& text) {
    if (change(registerText_, text)) emit choicesChanged();
}

void PanelModel::setHomeStatus(int axis, const QString& status) {
    if (change(homeStatus_[axis], status)) emit homeStatusChanged(axis, status);
}

void PanelModel::setProgramStatus(int axis, const QString& status) {
    if (change(programStatus_[axis], status)) emit programStatusChanged(axis, status);
}

void PanelModel::beginScanStart() {
    // A press marks the start unfinished; endScanStart later clears the press and any release
    // noted meanwhile in one step.
    scanStartDone_ = false;
    scanPressed_ = true;
}

void PanelModel::endScanStart() {
    scanPressed_ = false;
    scanReleasePending_ = false;
    scanStartDone_ = true;
}

}  // namespace kx4

#include "files/TransferRun.h"

#include "base/Prompter.h"
#include "link/CommandBracket.h"
#include "link/Host.h"

namespace kx4 {

TransferAxes AxesOfModel(const ControllerState& state) {
    return state.is2Axis() ? TransferAxes::All : TransferAxes::X;
}

std::vector<int> AxisList(TransferAxes axes) {
    switch (axes) {
        case TransferAxes::X:
            return {X};
        case TransferAxes::Y:
            return {Y};
        case TransferAxes::All:
            break;
    }
    return {X, Y};
}

bool HasParameters(TransferScope scope) {
    return scope != TransferScope::Prg;
}

bool HasPrograms(TransferScope scope) {
    return scope != TransferScope::Para;
}

TransferRun::TransferRun(TransferParts& parts) : parts_(parts) {
    if (parts_.running) return;
    started_ = true;
    parts_.running = true;
    Host& host = parts_.host;
    host.state.TransferCancel = false;
    activeWindow_ = parts_.windows.activeWindow();
    // Locked before the wait for the poll reply, so that no click starts
    // anything while the run waits.
    host.windows.EnableWindows(false);
    bracket_ = std::make_unique<CommandBracket>(host);
    progress_ = parts_.windows.createProgress();
    host.registers.setProgress(progress_.get());
}

TransferRun::~TransferRun() {
    if (!started_) return;
    Host& host = parts_.host;
    hideProgress();
    host.registers.setProgress(nullptr);
    bracket_.reset();  // polling restarts while the link label reads "On Line"
    host.windows.EnableWindows(true);
    host.windows.RestoreFocus(activeWindow_);
    if (paramLoadingHeld_) host.state.ParamLoading = false;
    progress_.reset();
    parts_.running = false;
}

void TransferRun::startStage(int message, int perAxis, TransferAxes axes) {
    if (progress_) progress_->startStage(message, perAxis * int(AxisList(axes).size()));
}

void TransferRun::hideProgress() {
    if (progress_) progress_->hideWindow();
}

void TransferRun::holdParamLoading() {
    paramLoadingHeld_ = true;
    parts_.host.state.ParamLoading = true;
}

bool TransferRun::send(const QString& line) {
    return bracket_->send(line);
}

void TransferRun::warn(const QString& message) {
    if (!message.isEmpty()) parts_.host.prompter().inform(message, PromptIcon::Exclamation);
}

}  // namespace kx4

/*
 * Helpers turn the scope and axes choices into flags. TransferRun brackets one run: its
 * constructor claims parts.running, locks the windows, stops polling through CommandBracket, and
 * builds the progress window and the engine with itself as observer. Its destructor undoes each of
 * these.
 */
#include "files/TransferRun.h"

#include "link/CommandBracket.h"
#include "link/Host.h"

namespace kx4 {

TransferAxes AxesOfModel(const ControllerState& state) {
    return state.is2Axis() ? TransferAxes::All : TransferAxes::X;
}

AxisFlags AxisFlagsOf(TransferAxes axes) {
    // All gives both flags, X only the first, Y only the second.
    return {axes != TransferAxes::Y, axes != TransferAxes::X};
}

bool HasParameters(TransferScope scope) {
    return scope != TransferScope::Prg;
}

bool HasPrograms(TransferScope scope) {
    return scope != TransferScope::Para;
}

TransferRun::TransferRun(TransferParts& parts) : parts_(parts) {
    // With another run going on, nothing is set up and started_ stays false, so the destructor
    // does nothing either.
    if (parts_.running) return;
    started_ = true;
    parts_.running = true;
    Host& host = parts_.host;
    activeWindow_ = parts_.windows.activeWindow();
    // Locked before the wait for the poll reply, so that no click starts
    // anything while the run waits.
    host.windows.EnableWindows(false);
    bracket_ = std::make_unique<CommandBracket>(host);
    progress_ = parts_.windows.createProgress(cancel_);
    TransferObserver& observer = *this;
    engine_ = std::make_unique<TransferEngine>(host, observer, cancel_);
}

TransferRun::~TransferRun() {
    if (!started_) return;
    Host& host = parts_.host;
    hideProgress();
    bracket_.reset();  // polling restarts while the link label reads "On Line"
    host.windows.EnableWindows(true);
    host.windows.RestoreFocus(activeWindow_);
    engine_.reset();
    progress_.reset();
    parts_.running = false;
}

void TransferRun::stageStarted(const TransferStage& stage) {
    // The progress calls do nothing when createProgress gave no window.
    if (progress_) progress_->startStage(stage);
}

void TransferRun::registerStarted(const ImageRegister&) {
    if (progress_) progress_->advance();
}

bool TransferRun::continueAfterBadData(const ImageRegister& reg) {
    return parts_.windows.continueAfterBadData(reg);
}

void TransferRun::hideProgress() {
    if (progress_) progress_->hideWindow();
}

void TransferRun::report(const TransferOutcome& outcome) {
    // Only Failed outcomes with text are shown; Cancelled, LinkLost and Mismatch show nothing
    // here.
    if (outcome.result == TransferOutcome::Failed && !outcome.text.isEmpty())
        parts_.windows.tell(outcome.text, PromptIcon::Exclamation);
}

}  // namespace kx4

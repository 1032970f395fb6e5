#include "link/Poller.h"

#include <QCoreApplication>

#include "base/EventWait.h"
#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/MainDisplay.h"
#include "link/OperatorErrors.h"
#include "link/PollSlots.h"

namespace kx4 {

Poller::Poller(ControllerState& state, Link& link, MainDisplay& display, QObject* parent)
    : QObject(parent), state_(state), link_(link), display_(display) {
    timer1_.setInterval(state_.PollInterval);
    timer1Respns_.setInterval(kSupervisionMs);
    connect(&timer1_, &QTimer::timeout, this, &Poller::Timer1Tick);
    connect(&timer1Respns_, &QTimer::timeout, this, &Poller::Timer1RespnsTick);
}

void Poller::setPollingEnabled(bool on) {
    if (on)
        timer1_.start(state_.PollInterval);
    else
        timer1_.stop();
}

void Poller::setPollInterval(int milliseconds) {
    timer1_.setInterval(milliseconds);
}

QString Poller::slotCommand(int slot) const {
    switch (slot) {
        case PollPositionsFirst:
        case PollPositionsSecond:
            return QStringLiteral("POS");
        case PollSpeedsFirst:
        case PollSpeedsSecond:
            return QStringLiteral("SPD");
        case PollRegisterX:
            return state_.PrgStarted[X] ? QStringLiteral("IDC X") : QString();
        case PollRegisterY:
            return state_.PrgStarted[Y] ? QStringLiteral("IDC Y") : QString();
        case PollStatusX:
            return QStringLiteral("INR X");
        case PollStatusY:
            return state_.is2Axis() ? QStringLiteral("INR Y") : QString();
        case PollErrorX:
            return QStringLiteral("ERD X");
        case PollErrorY:
            return state_.is2Axis() ? QStringLiteral("ERD Y") : QString();
        default:
            return {};
    }
}

void Poller::Timer1Tick() {
    if (state_.PollWaiting) return;
    state_.PollWaiting = true;
    if (state_.PollCursor < 0 || state_.PollCursor >= kPollSlotCount) state_.PollCursor = 0;
    const int slot = state_.PollCursor;
    state_.PollReplied[slot] = false;
    state_.PollSlot = slot;
    if (slot == PollPositionsFirst) {
        if (state_.NoReplyCount < kNoReplyLimit)
            ++state_.NoReplyCount;
        else
            link_.RaiseNoResponse();
    }
    const QString command = slotCommand(slot);
    if (slot == PollStatusX) state_.InrPending[X] = true;
    if (slot == PollStatusY && !command.isEmpty()) state_.InrPending[Y] = true;
    if (!command.isEmpty()) {
        link_.SendCommand(command);
        state_.PollTick = 1;
        timer1Respns_.start();
    } else {
        state_.PollReplied[slot] = true;
        state_.PollWaiting = false;
    }
    state_.PollCursor = slot + 1;
}

void Poller::Timer1RespnsTick() {
    if (!state_.PollReplied[state_.PollSlot] && state_.PollTick < kSupervisionTicks) {
        ++state_.PollTick;
        return;
    }
    timer1Respns_.stop();
    state_.PollWaiting = false;
}

void Poller::WaitPollReply() {
    state_.PollEndTimeout = false;
    // Each pass handles pending events before it looks at the flags, so even
    // with no poll outstanding one pass runs: a reply already received is
    // dispatched before the caller sends its command.
    QCoreApplication::processEvents();
    const bool done =
        WaitUntil([this] { return !state_.PollWaiting || state_.PollReplied[state_.PollSlot]; },
                  kWaitPollReplyMs);
    state_.PollEndTimeout = !done;
}

void Poller::PausePolling() {
    timer1_.stop();
    WaitPollReply();
}

void Poller::ResumePolling() {
    if (display_.onLineShown()) timer1_.start(state_.PollInterval);
}

void Poller::WaitTimer3(int milliseconds) {
    WaitFor(milliseconds);
}

void Poller::Pause10ms() {
    WaitFor(10);
}

void Poller::GetStatusStart() {
    state_.NoReplyCount = 0;
    if (display_.onLineShown()) timer1_.start(state_.PollInterval);
}

void Poller::StopStatusWatch() {
    state_.AxisBusy = {false, false};
    state_.RunLock = false;
    timer1_.stop();
    WaitPollReply();
    link_.CloseLink();
}

void Poller::CheckDriveNowSendINR(const QString& axis) {
    Pause10ms();
    const int a = axisIndex(axis);
    state_.InrPending[a] = true;
    link_.SendCommand(QStringLiteral("INR ") + axis);
    WaitUntil([this, a] { return !state_.InrPending[a]; }, kInrWaitMs);
}

bool Poller::checkDrive(const QString& axes, bool pausedCountsFree) {
    const auto busy = [&](int a) {
        return state_.AxisBusy[a] && !(pausedCountsFree && state_.PauseBit[a]);
    };
    const bool xConcerned = axes.startsWith(QLatin1Char('X'));
    const bool yConcerned = axes.endsWith(QLatin1Char('Y'));
    const auto fail = [&](OperatorError error) {
        ShowOperatorError(state_, display_, error);
        return false;
    };
    if (xConcerned && busy(X)) {
        CheckDriveNowSendINR(QStringLiteral("X"));
        if (!state_.Connected) return false;  // the link went away during the wait
        if (busy(X)) return fail(OperatorError::XAxisDriving);
    }
    if (yConcerned && busy(Y)) {
        CheckDriveNowSendINR(QStringLiteral("Y"));
        if (!state_.Connected) return false;
        if (busy(Y)) return fail(OperatorError::YAxisDriving);
    }
    if (xConcerned) state_.AxisBusy[X] = true;
    if (yConcerned) state_.AxisBusy[Y] = true;
    return true;
}

bool Poller::CheckDriveNow(const QString& axes) {
    return checkDrive(axes, false);
}

bool Poller::CheckDriveNowPrg(const QString& axes) {
    return checkDrive(axes, true);
}

}  // namespace kx4

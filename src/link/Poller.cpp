#include "link/Poller.h"

#include <QCoreApplication>

#include "base/EventWait.h"
#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/MainDisplay.h"
#include "link/OperatorErrors.h"
#include "link/PollSlots.h"
#include "link/RunState.h"

namespace kx4 {

Poller::Poller(ControllerState& state, RunState& run, Link& link, MainDisplay& display,
               QObject* parent)
    : QObject(parent), state_(state), run_(run), link_(link), display_(display) {
    connect(&link_, &Link::partialLineDropped, this, &Poller::onPartialLineDropped);
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Poller::onTimer);
}

void Poller::setPollingEnabled(bool on) {
    if (on) {
        startTimer1();
    } else {
        polling_ = false;
        arm();
    }
}

void Poller::setPollInterval(int milliseconds) {
    intervalMs_ = milliseconds;
    if (polling_) startTimer1();
}

void Poller::setCommandWait(int milliseconds) {
    commandWaitMs_ = milliseconds;
}

void Poller::setIntervals(int pollInterval, int commandWait) {
    setCommandWait(commandWait);
    setPollInterval(pollInterval);
}

void Poller::WaitCommandWait() {
    WaitFor(commandWaitMs_);
}

void Poller::markReplied(int slot) {
    if (slot >= 0 && slot < kPollSlotCount) state_.pollReplied_[slot] = true;
}

void Poller::positionsHeard() {
    markReplied(PollPositionsFirst);
    markReplied(PollPositionsSecond);
    state_.noReplyCount_ = 0;
}

void Poller::statusHeard(int axis, bool busy) {
    state_.axisBusy_[axis] = busy;
}

void Poller::statusWaitEnded(int axis) {
    state_.inrPending_[axis] = false;
}

void Poller::onPartialLineDropped() {
    // A reply cut off counts as one more unanswered poll while polls go unanswered.
    if (state_.noReplyCount_ >= kNoReplyLimit)
        raiseNoResponse();
    else if (state_.noReplyCount_ > 0)
        ++state_.noReplyCount_;
}

void Poller::raiseNoResponse() {
    link_.RaiseNoResponse();
    state_.noReplyCount_ = 0;
}

void Poller::startTimer1() {
    polling_ = true;
    ++starts_;
    nextTickMs_ = clock_.elapsed() + intervalMs_;
    arm();
}

void Poller::arm() {
    Armed what = Armed::Nothing;
    qint64 dueMs = 0;
    if (polling_) {
        // The ticks of slots that send nothing only move the cursor on: they
        // are counted off together with the next tick that sends. While a
        // poll is outstanding the next tick may find it still waiting, so it
        // gets its own.
        int ticks = 1;
        if (!state_.pollWaiting_) {
            int slot = state_.pollCursor_ < 0 || state_.pollCursor_ > 9 ? 0 : state_.pollCursor_;
            while (ticks < kSlots && slotCommand(slot).isEmpty()) {
                ++ticks;
                slot = (slot + 1) % kSlots;
            }
        }
        ticksArmed_ = ticks;
        what = Armed::Ticks;
        dueMs = nextTickMs_ + qint64(ticks - 1) * intervalMs_;
    }
    if (supervising_ && (what == Armed::Nothing || pollLimitMs_ < dueMs)) {
        what = Armed::PollLimit;
        dueMs = pollLimitMs_;
    }
    if (what == Armed::Nothing) {
        armed_ = what;
        timer_.stop();
        return;
    }
    // Starting a timer costs more than comparing two times: a timer that
    // already stands for the same moment is left as it is.
    if (timer_.isActive() && what == armed_ && dueMs == armedDueMs_) return;
    armed_ = what;
    armedDueMs_ = dueMs;
    timer_.start(int(qMax<qint64>(0, dueMs - clock_.elapsed())));
}

void Poller::onTimer() {
    const Armed fired = armed_;
    armed_ = Armed::Nothing;
    if (fired == Armed::PollLimit)
        Timer1RespnsTick();
    else if (fired == Armed::Ticks)
        runTicks();
    arm();
}

void Poller::runTicks() {
    const int ticks = ticksArmed_;
    const quint64 started = starts_;
    for (int i = 0; i < ticks && polling_; ++i) {
        const qint64 tickMs = nextTickMs_;
        nextTickMs_ += intervalMs_;
        // A tick that came while the last poll was still outstanding did nothing.
        if (!state_.pollWaiting_ && tickMs < settledMs_) continue;
        Timer1Tick();
        // A wait inside the tick (the no-response error) may have stopped or
        // restarted polling; that decides the next tick then.
        if (!polling_ || starts_ != started) return;
    }
    // A tick held up by a long handler is not made up for, as a periodic timer does not.
    const qint64 now = clock_.elapsed();
    if (polling_ && nextTickMs_ <= now) nextTickMs_ = now + intervalMs_;
}

void Poller::settlePoll() {
    supervising_ = false;
    state_.pollWaiting_ = false;
    settledMs_ = clock_.elapsed();
    // The next tick may now pass over slots that send nothing.
    arm();
}

void Poller::ReplyDispatched() {
    if (state_.pollWaiting_ && state_.pollReplied_[state_.pollSlot_]) settlePoll();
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
            return run_.PrgStarted()[X] ? QStringLiteral("IDC X") : QString();
        case PollRegisterY:
            return run_.PrgStarted()[Y] ? QStringLiteral("IDC Y") : QString();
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
    if (state_.pollWaiting_) return;
    state_.pollWaiting_ = true;
    if (state_.pollCursor_ < 0 || state_.pollCursor_ >= kPollSlotCount) state_.pollCursor_ = 0;
    const int slot = state_.pollCursor_;
    state_.pollReplied_[slot] = false;
    state_.pollSlot_ = slot;
    if (slot == PollPositionsFirst) {
        if (state_.noReplyCount_ < kNoReplyLimit)
            ++state_.noReplyCount_;
        else
            raiseNoResponse();
    }
    const QString command = slotCommand(slot);
    if (slot == PollStatusX) state_.inrPending_[X] = true;
    if (slot == PollStatusY && !command.isEmpty()) state_.inrPending_[Y] = true;
    if (!command.isEmpty()) {
        link_.SendCommand(command);
        state_.pollTick_ = 1;
        supervising_ = true;
        pollLimitMs_ = clock_.elapsed() + kPollLimitMs;
        arm();
    } else {
        state_.pollReplied_[slot] = true;
        state_.pollWaiting_ = false;
    }
    state_.pollCursor_ = slot + 1;
}

void Poller::Timer1RespnsTick() {
    // The poll's time is up, answered or not.
    state_.pollTick_ = kSupervisionTicks;
    settlePoll();
}

void Poller::WaitPollReply() {
    state_.pollEndTimeout_ = false;
    // Each pass handles pending events before it looks at the flags, so even
    // with no poll outstanding one pass runs: a reply already received is
    // dispatched before the caller sends its command.
    QCoreApplication::processEvents();
    const bool done =
        WaitUntil([this] { return !state_.pollWaiting_ || state_.pollReplied_[state_.pollSlot_]; },
                  kWaitPollReplyMs);
    state_.pollEndTimeout_ = !done;
}

void Poller::PausePolling() {
    setPollingEnabled(false);
    WaitPollReply();
}

void Poller::ResumePolling() {
    if (display_.onLineShown()) setPollingEnabled(true);
}

void Poller::WaitTimer3(int milliseconds) {
    WaitFor(milliseconds);
}

void Poller::Pause10ms() {
    WaitFor(10);
}

void Poller::GetStatusStart() {
    state_.noReplyCount_ = 0;
    if (display_.onLineShown()) setPollingEnabled(true);
}

void Poller::StopStatusWatch() {
    state_.axisBusy_ = {false, false};
    run_.setRunLock(false);
    setPollingEnabled(false);
    WaitPollReply();
    link_.CloseLink();
}

void Poller::CheckDriveNowSendINR(const QString& axis) {
    Pause10ms();
    const int a = axisIndex(axis);
    state_.inrPending_[a] = true;
    link_.SendCommand(QStringLiteral("INR ") + axis);
    WaitUntil([this, a] { return !state_.inrPending_[a]; }, kInrWaitMs);
}

bool Poller::checkDrive(const QString& axes, bool pausedCountsFree) {
    const auto busy = [&](int a) {
        return state_.axisBusy_[a] && !(pausedCountsFree && state_.PauseBit()[a]);
    };
    const bool xConcerned = axes.startsWith(QLatin1Char('X'));
    const bool yConcerned = axes.endsWith(QLatin1Char('Y'));
    const auto fail = [&](OperatorError error) {
        link_.ShowOperatorError(error);
        return false;
    };
    if (xConcerned && busy(X)) {
        CheckDriveNowSendINR(QStringLiteral("X"));
        if (!state_.Connected()) return false;  // the link went away during the wait
        if (busy(X)) return fail(OperatorError::XAxisDriving);
    }
    if (yConcerned && busy(Y)) {
        CheckDriveNowSendINR(QStringLiteral("Y"));
        if (!state_.Connected()) return false;
        if (busy(Y)) return fail(OperatorError::YAxisDriving);
    }
    if (xConcerned) state_.axisBusy_[X] = true;
    if (yConcerned) state_.axisBusy_[Y] = true;
    return true;
}

bool Poller::CheckDriveNow(const QString& axes) {
    return checkDrive(axes, false);
}

bool Poller::CheckDriveNowPrg(const QString& axes) {
    return checkDrive(axes, true);
}

}  // namespace kx4

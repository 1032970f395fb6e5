#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "link/BaudRates.h"

namespace kx4 {

class Link;
class MainDisplay;
class RunState;
struct ControllerState;

// Status polling: one short command per tick of Timer1, ten slots per cycle,
// supervision of the outstanding poll, the timed waits every command uses and
// the busy checks before motion commands.
//
// The program wakes only to send a poll and to hear its reply. One timer
// serves Timer1 and Timer1Respns: it is armed for whichever comes first, the
// next tick that sends something (the ticks of skipped slots in between are
// counted off when it fires, at their own times) or the limit of the
// outstanding poll. A reply settles the poll; the timer is armed again only
// when that moves its time, so the steady cycle starts one timer per poll.
class Poller : public QObject {
    Q_OBJECT
public:
    Poller(ControllerState& state, RunState& run, Link& link, MainDisplay& display,
           QObject* parent = nullptr);

    // Timer1 on or off; ResumePolling and GetStatusStart only switch it on
    // while the link label reads "On Line".
    void setPollingEnabled(bool on);
    bool pollingEnabled() const { return polling_; }
    // PollInterval: the time between two ticks of Timer1.
    void setPollInterval(int milliseconds);
    int PollInterval() const { return intervalMs_; }
    // CommandWait: the wait after a command line before the next one.
    void setCommandWait(int milliseconds);
    int CommandWait() const { return commandWaitMs_; }
    // Both, as a successful probe chose them for the rate.
    void setIntervals(int pollInterval, int commandWait);

    void PausePolling();
    void ResumePolling();
    void WaitPollReply();
    void WaitTimer3(int milliseconds);
    void WaitCommandWait();
    void Pause10ms();
    void GetStatusStart();
    void StopStatusWatch();
    bool CheckDriveNow(const QString& axes);
    bool CheckDriveNowPrg(const QString& axes);
    void CheckDriveNowSendINR(const QString& axis);

    static constexpr int kSlots = 10;
    static constexpr int kSupervisionMs = 10;
    static constexpr int kSupervisionTicks = 8;
    // An unanswered poll is given up this long after it was sent.
    static constexpr int kPollLimitMs = kSupervisionMs * kSupervisionTicks;
    static constexpr int kWaitPollReplyMs = 100;
    static constexpr int kInrWaitMs = 80;

    // The command of a poll slot, or an empty text when the slot is skipped.
    QString slotCommand(int slot) const;

    // One tick of Timer1 and the end of the supervision of the outstanding
    // poll; callable directly to step the cycle tick by tick.
    void Timer1Tick();
    void Timer1RespnsTick();

    // A reply line was dispatched: settles the outstanding poll it answers.
    void ReplyDispatched();

    // What the replies tell the poll cycle (the reply dispatcher and the
    // status words): a slot got its answer; the positions came, which answers
    // both position slots and shows that the controller answers; an axis
    // reported busy or not; the status reply an INR wait waits for came.
    void markReplied(int slot);
    void positionsHeard();
    void statusHeard(int axis, bool busy);
    void statusWaitEnded(int axis);

private:
    // What the armed timer stands for.
    enum class Armed { Nothing, Ticks, PollLimit };

    bool checkDrive(const QString& axes, bool pausedCountsFree);
    void startTimer1();
    void arm();
    void onTimer();
    void runTicks();
    void settlePoll();
    void onPartialLineDropped();
    void raiseNoResponse();

    ControllerState& state_;
    RunState& run_;
    Link& link_;
    MainDisplay& display_;
    QTimer timer_;  // Timer1 and Timer1Respns: whichever is due first
    Armed armed_ = Armed::Nothing;
    qint64 armedDueMs_ = 0;  // when the armed timer is due
    bool polling_ = false;   // Timer1 is on
    quint64 starts_ = 0;     // times Timer1 was switched on
    // PollInterval and CommandWait, those of the slowest rate until a probe chooses.
    int intervalMs_ = kBaudRates[0].pollInterval;
    int commandWaitMs_ = kBaudRates[0].commandWait;
    QElapsedTimer clock_;
    qint64 nextTickMs_ = 0;     // when the next tick of Timer1 is due
    int ticksArmed_ = 1;        // ticks of Timer1 that the armed timer stands for
    bool supervising_ = false;  // Timer1Respns is on: a sent poll waits for its answer
    qint64 pollLimitMs_ = 0;    // when the outstanding poll is given up
    qint64 settledMs_ = 0;      // when the last poll got its answer or was given up
};

}  // namespace kx4

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kx4 {

class Link;
class MainDisplay;
struct ControllerState;

// Status polling: one short command per tick of Timer1, ten slots per cycle,
// supervision of the outstanding poll, the timed waits every command uses and
// the busy checks before motion commands.
//
// The program wakes only to send a poll and to hear its reply: Timer1 is armed
// for the next tick that sends something (the ticks of skipped slots in
// between are counted off when it fires, at their own times), and the poll is
// settled by its reply or, unanswered, by one supervision timer at its limit.
class Poller : public QObject {
    Q_OBJECT
public:
    Poller(ControllerState& state, Link& link, MainDisplay& display, QObject* parent = nullptr);

    // Timer1 on or off; ResumePolling and GetStatusStart only switch it on
    // while the link label reads "On Line".
    void setPollingEnabled(bool on);
    bool pollingEnabled() const { return polling_; }
    void setPollInterval(int milliseconds);

    void PausePolling();
    void ResumePolling();
    void WaitPollReply();
    void WaitTimer3(int milliseconds);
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

private:
    bool checkDrive(const QString& axes, bool pausedCountsFree);
    void startTimer1();
    void armTimer1();
    void onTimer1();
    void settlePoll();

    ControllerState& state_;
    Link& link_;
    MainDisplay& display_;
    QTimer timer1_;        // Timer1: the next tick that sends a poll
    QTimer timer1Respns_;  // Timer1Respns: the limit of the outstanding poll
    bool polling_ = false;
    int intervalMs_ = 50;
    QElapsedTimer clock_;
    qint64 nextTickMs_ = 0;  // when the next tick of Timer1 is due
    int ticksArmed_ = 1;     // ticks of Timer1 that the armed timer stands for
    qint64 settledMs_ = 0;   // when the last poll got its answer or was given up
};

}  // namespace kx4

#pragma once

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
class Poller : public QObject {
    Q_OBJECT
public:
    Poller(ControllerState& state, Link& link, MainDisplay& display, QObject* parent = nullptr);

    // Timer1 on or off; ResumePolling and GetStatusStart only switch it on
    // while the link label reads "On Line".
    void setPollingEnabled(bool on);
    bool pollingEnabled() const { return timer1_.isActive(); }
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

    static constexpr int kSupervisionMs = 10;
    static constexpr int kSupervisionTicks = 8;
    static constexpr int kWaitPollReplyMs = 100;
    static constexpr int kInrWaitMs = 80;

    // The command of a poll slot, or an empty text when the slot is skipped.
    QString slotCommand(int slot) const;

    // What Timer1 and Timer1Respns do when they fire; callable directly to
    // step the cycle tick by tick.
    void Timer1Tick();
    void Timer1RespnsTick();

private:
    bool checkDrive(const QString& axes, bool pausedCountsFree);

    ControllerState& state_;
    Link& link_;
    MainDisplay& display_;
    QTimer timer1_;        // Timer1: next poll
    QTimer timer1Respns_;  // Timer1Respns: supervision of the outstanding poll
};

}  // namespace kx4

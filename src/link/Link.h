#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "base/Prompter.h"
#include "link/LineErrors.h"
#include "link/LineReader.h"
#include "link/OperatorErrors.h"
#include "link/traffic/TrafficTap.h"

namespace kx4 {

class AppSettings;
class MainDisplay;
class SerialPort;
struct ControllerState;

// The controller link: opens the port and proves a controller answers (with
// the baud fall-back), writes command lines, assembles reply lines and hands
// them to the reply handler, and turns line errors counted by the port's
// driver into error codes. It shows no box: a connection attempt returns the
// messages it ended with and the caller shows them.

// A message for the operator: its number (the port's error number or the
// message table's) and the text to show.
struct LinkMessage {
    int number = 0;
    QString text;
    PromptIcon icon = PromptIcon::None;
};

// How one probe of a port ended, with the messages to show in their order.
struct ProbeOutcome {
    enum Result { Answered, Unanswered, PortUnusable };
    Result result = Unanswered;
    QList<LinkMessage> messages;
    bool answered() const { return result == Answered; }
};

// How a connection attempt with the baud fall-back ended.
struct ConnectOutcome {
    bool connected = false;
    QList<LinkMessage> messages;
};

// Shows the messages of a link outcome, one box each, in their order.
void ShowLinkMessages(Prompter& prompter, const QList<LinkMessage>& messages);

class Link : public QObject {
    Q_OBJECT
public:
    Link(ControllerState& state, SerialPort& port, AppSettings& settings, MainDisplay& display,
         QObject* parent = nullptr);

    // Every complete reply line goes here (the reply dispatcher).
    void setReplyHandler(std::function<void(const QString&)> handler) {
        replyHandler_ = std::move(handler);
    }

    // Opens the port and asks for the identity, three tries. Each failed open
    // adds its error ("Error No: n  text") to the outcome.
    ProbeOutcome OpenPortAndProbe(int portNumber, const QString& baudRate);
    // Probes PortName at BaudRate, then at the other rates. A failure ends
    // with message 103 after the open errors met on the way.
    ConnectOutcome ConnectController();
    // Writes one command line (CR appended) while Connected; off line it sends nothing.
    void SendCommand(const QString& command);
    // SendCommand, then returns once the line has left at the present rate,
    // for a line that must arrive before the port closes (a rate rewrite).
    void SendCommandAndDrain(const QString& command);
    void DrainInput();
    void CloseLink();
    void ShowOnLine(bool on);
    void ShowErrorCode(const QString& code, const QString& message);
    // Writes an operator error's code and text over whatever is shown (an
    // axis error too) and marks the error display as showing an error.
    void ShowOperatorError(OperatorError error);

    // The port and rate the next connection attempt uses (the menus, the
    // saved settings); a successful probe sets them too.
    void setPortName(const QString& name);
    void setBaudRate(const QString& rate);
    // A VER reply was heard: a controller is on the line.
    void versionHeard();
    // The no-response error: polling stops, the link closes, "408" shows.
    // The poller counts the unanswered polls that lead to it.
    void RaiseNoResponse();

    // Every line that goes over the wire, for the traffic window and the trace.
    TrafficTap& traffic() { return traffic_; }

    // Time on the wire of `characters` at `baud`, ten bits each, rounded up.
    static int lineTimeMs(int characters, int baud);

    // How long a begun line may wait for its carriage return.
    static constexpr int kLineCompletionMs = 100;
    static constexpr int kProbeReplyMs = 100;
    static constexpr int kProbeTries = 3;
    // Added to a drained line's wire time: the far end handles the line once its CR is in.
    static constexpr int kDrainMarginMs = 20;

signals:
    // A controller answered the probe. It may hold anything: nothing the host
    // shows is known to match it until it was read or written.
    void controllerFound();
    // A fatal link error asks the poller to stop status watching (which closes the link).
    void stopStatusWatchRequested();
    // Check marks of the Option menu after a successful probe.
    void portChecked(int portNumber);
    void rateChecked(const QString& rate);
    // A successful probe chose the poll interval and the wait after a
    // command for the rate.
    void intervalsChosen(int pollInterval, int commandWait);
    // A begun line never got its carriage return and was dropped.
    void partialLineDropped();
    // The open port hung up (its device went away or failed) and closed itself.
    void portHungUp();

private:
    void onReadyRead();
    void dispatchPending();
    void onLineCutOff();
    void checkLineCounters();
    void showLineErrors(const QList<LineError>& errors);

    ControllerState& state_;
    SerialPort& port_;
    AppSettings& settings_;
    MainDisplay& display_;
    std::function<void(const QString&)> replyHandler_;
    LineReader reader_;
    QStringList heardLines_;  // storage for the lines of one delivery
    QStringList pendingLines_;
    bool dispatchQueued_ = false;
    QTimer lineTimer_;
    TrafficTap traffic_;
    LineCounters seenCounters_;  // the port's error counters when last looked at
};

}  // namespace kx4

#pragma once

#include <QString>

namespace kx4 {

class Host;
class Link;
class Poller;
struct ControllerState;

// The bracket around every command the panel and the editors send: polling
// pauses and the outstanding poll reply is awaited, each command line goes out
// and CommandWait passes, and polling resumes when the bracket closes (it
// stays off once the link went away).
//
// Every wait lets replies, timers and clicks run, and any of them may close
// the link (no response, a hang-up, a removed device). The bracket re-checks
// the link after each wait and reports false once it is gone; the caller
// stops there, so nothing is marked as started that the controller never got.
class CommandBracket {
public:
    // Pauses polling; linkUp() tells whether the link survived the wait.
    CommandBracket(const ControllerState& state, Link& link, Poller& poller);
    explicit CommandBracket(Host& host);
    ~CommandBracket();
    CommandBracket(const CommandBracket&) = delete;
    CommandBracket& operator=(const CommandBracket&) = delete;

    bool linkUp() const;

    // Writes one line and waits CommandWait. False when the link went away.
    bool send(const QString& line);
    // The two halves of send, for a caller that marks what it started
    // between the line and its wait.
    void write(const QString& line);
    bool settle();

private:
    const ControllerState& state_;
    Link& link_;
    Poller& poller_;
};

}  // namespace kx4

/*
 * Pauses polling for as long as the bracket lives and sends command lines through the link. After
 * each CommandWait it checks whether the controller state still reports a connection.
 */
#include "link/CommandBracket.h"

#include "link/ControllerState.h"
#include "link/Host.h"
#include "link/Link.h"
#include "link/Poller.h"

namespace kx4 {

CommandBracket::CommandBracket(const ControllerState& state, Link& link, Poller& poller)
    : state_(state), link_(link), poller_(poller) {
    poller_.PausePolling();
}

CommandBracket::CommandBracket(Host& host) : CommandBracket(host.state, host.link, host.poller) {}

CommandBracket::~CommandBracket() {
    poller_.ResumePolling();
}

bool CommandBracket::linkUp() const {
    return state_.Connected();
}

bool CommandBracket::send(const QString& line) {
    write(line);
    return settle();
}

void CommandBracket::write(const QString& line) {
    link_.SendCommand(line);
}

bool CommandBracket::settle() {
    // This wait runs events, so the link may close here; linkUp then reads the state afresh.
    poller_.WaitCommandWait();
    return linkUp();
}

}  // namespace kx4

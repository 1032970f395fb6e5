#pragma once

#include <functional>

namespace kx4 {

// Waits of the user-interface thread. Each runs a nested event loop, so
// replies, timers and operator input are handled meanwhile; the loop sleeps
// until an event arrives and re-checks the condition before each sleep, so no
// wait spins a core. Waits may nest: after one returns, re-check what may have
// changed meanwhile (a window closed, the link dropped).

// Until done() is true or timeoutMs passed. Returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// Sleeps the given time while handling events.
void WaitFor(int milliseconds);

}  // namespace kx4

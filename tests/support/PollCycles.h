#pragma once

#include "link/Host.h"
#include "link/PollSlots.h"

namespace kx4test {

// Steps the host's poll cycle through whole cycles, each poll given up
// unanswered: every cycle counts one more unanswered position poll.
inline void unansweredPollCycles(kx4::Host& host, int cycles) {
    for (int i = 0; i < cycles * kx4::kPollSlotCount; ++i) {
        host.poller.Timer1Tick();
        host.poller.Timer1RespnsTick();
    }
}

}  // namespace kx4test

/*
 * Toggles one controller output. A command bracket first waits on the link; then the output's bit
 * is flipped in the shared output image that StatusWords keeps, and the whole image goes out as
 * one OUT line.
 */
#include "operation/OutputSwitch.h"

#include "link/CommandBracket.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/Poller.h"
#include "link/StatusWords.h"

namespace kx4 {

OutputSwitch::OutputSwitch(const ControllerState& state, Link& link, Poller& poller,
                           StatusWords& statusWords)
    : state_(state), link_(link), poller_(poller), statusWords_(statusWords) {}

QString OutputSwitch::OutCommand(int outputBits) {
    // Four hexadecimal digits padded with zeros, upper-cased: bits 0x40A give "OUT 040A".
    return QStringLiteral("OUT %1").arg(outputBits, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<bool> OutputSwitch::Toggle(int index) {
    if (!state_.Connected() || index < 0 || index >= int(kMasks.size())) return std::nullopt;
    CommandBracket bracket(state_, link_, poller_);
    // The wait may have seen the link drop; then the lamp must not claim a switch.
    if (!bracket.linkUp()) return std::nullopt;
    const int mask = kMasks[index];
    const bool on = (state_.OutputBits() & mask) != mask;
    // The image is written before the send so the command carries the new bit; bits 0x001 toggled
    // at index 3 (mask 0x100) become 0x101.
    statusWords_.setOutputBits(on ? state_.OutputBits() | mask : state_.OutputBits() & ~mask);
    bracket.send(OutCommand(state_.OutputBits()));
    return on;
}

}  // namespace kx4

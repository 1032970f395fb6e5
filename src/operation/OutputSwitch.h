#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kx4 {

class Link;
class Poller;
class StatusWords;
struct ControllerState;

// Switches one output of the controller on or off from the input/output
// monitor: the output image gains or loses the output's bit and goes out whole
// in an "OUT" command.
class OutputSwitch {
public:
    // statusWords: keeps the output image, which the status replies also update.
    OutputSwitch(const ControllerState& state, Link& link, Poller& poller,
                 StatusWords& statusWords);

    // Mask of each output in the image: X Out0, X Drive, X Error, Y Out0, Y Drive, Y Error.
    static constexpr std::array<int, 6> kMasks{0x1, 0x2, 0x4, 0x100, 0x200, 0x400};

    // The output's new state, or nothing when off line (nothing is sent then).
    std::optional<bool> Toggle(int index);

    // "OUT " and the image as four upper-case hexadecimal digits.
    static QString OutCommand(int outputBits);

private:
    const ControllerState& state_;
    Link& link_;
    Poller& poller_;
    StatusWords& statusWords_;
};

}  // namespace kx4

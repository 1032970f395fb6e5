#pragma once

namespace kx4 {

// The poll cycle: Timer1 sends the command of one slot per tick, ten slots
// per cycle; a reply marks the slots that asked for it as answered.
enum PollSlot {
    PollPositionsFirst = 0,  // "POS"
    PollSpeedsFirst = 1,     // "SPD"
    PollRegisterX = 2,       // "IDC X" while X runs a program
    PollRegisterY = 3,       // "IDC Y" while Y runs a program
    PollPositionsSecond = 4,
    PollSpeedsSecond = 5,
    PollStatusX = 6,  // "INR X"
    PollStatusY = 7,  // "INR Y" on the 2-axis model
    PollErrorX = 8,   // "ERD X"
    PollErrorY = 9,   // "ERD Y" on the 2-axis model
};
inline constexpr int kPollSlotCount = 10;

inline constexpr PollSlot PollRegisterSlot(int axis) {
    return axis == 0 ? PollRegisterX : PollRegisterY;
}
inline constexpr PollSlot PollStatusSlot(int axis) {
    return axis == 0 ? PollStatusX : PollStatusY;
}

// Cycles in a row without a reply before the link reports that the
// controller does not answer.
inline constexpr int kNoReplyLimit = 5;

}  // namespace kx4

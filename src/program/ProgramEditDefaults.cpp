/*
 * Maps a command name to the starting contents of its edit line, looking the name up in the
 * command table. Each command group gets its boxes' texts and the item positions of its four
 * lists.
 */
#include "program/ProgramEditDefaults.h"

#include "program/ProgramCommands.h"

namespace kx4 {

CommandDefaults DefaultsFor(const QString& command) {
    const ProgramCommandSpec* spec = FindProgramCommand(command);
    // An unknown name returns the default-constructed value: empty texts and kNoItem for every
    // list.
    if (!spec) return {};
    constexpr int none = CommandDefaults::kNoItem;
    const QString zero = QStringLiteral("0");
    switch (spec->command) {
        case ProgramCommand::ABS:
        case ProgramCommand::INC:
            // A move starts at 0, takes the speed of the last stored move, and sets timer, End P
            // and Both to their first items.
            return {zero, {}, CommandDefaults::kLastSpeed, 0, 0, 0};
        case ProgramCommand::HOM:
            // HOM has no data; only End P and Both start at their first items.
            return {{}, {}, none, none, 0, 0};
        case ProgramCommand::IJP:
        case ProgramCommand::OUT:
        case ProgramCommand::OTP:
            return {zero, zero, none, none, none, none};
        case ProgramCommand::JMP:
        case ProgramCommand::TIM:
            return {zero, {}, none, none, none, none};
        case ProgramCommand::REP:
            return {QStringLiteral("1"), {}, none, none, none, none};
        case ProgramCommand::NOP:
        case ProgramCommand::RPE:
        case ProgramCommand::END:
            // NOP, RPE and END fall through to the empty defaults, the same result as an unknown
            // name.
            break;
    }
    return {};
}

}  // namespace kx4

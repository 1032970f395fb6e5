/*
 * Holds the fixed table of the twelve program commands, built once as a function-local static on
 * first use. FindProgramCommand scans it in order and returns a pointer into that static table,
 * which stays valid for the rest of the program.
 */
#include "program/ProgramCommands.h"

namespace kx4 {

const std::array<ProgramCommandSpec, 12>& ProgramCommands() {
    using C = ProgramCommand;
    using K = DataKind;
    static const std::array<ProgramCommandSpec, 12> table = {{
        {C::ABS, QLatin1String("ABS"), 0x01, K::MoveData, K::None, true, false},
        {C::INC, QLatin1String("INC"), 0x00, K::MoveData, K::None, true, false},
        {C::NOP, QLatin1String("NOP"), 0xC0, K::None, K::None, false, false},
        {C::HOM, QLatin1String("HOM"), 0xC1, K::None, K::None, false, true},
        {C::IJP, QLatin1String("IJP"), 0xC2, K::InputNumber, K::Register, false, false},
        {C::OUT, QLatin1String("OUT"), 0xC3, K::OutputNumber, K::OutputState, false, false},
        {C::OTP, QLatin1String("OTP"), 0xC4, K::OutputNumber, K::Value16, false, false},
        {C::JMP, QLatin1String("JMP"), 0xC5, K::Register, K::None, false, false},
        {C::REP, QLatin1String("REP"), 0xC6, K::RepeatCount, K::None, false, false},
        {C::RPE, QLatin1String("RPE"), 0xC7, K::None, K::None, false, false},
        {C::TIM, QLatin1String("TIM"), 0xC8, K::Value16, K::None, false, false},
        {C::END, QLatin1String("END"), 0xDF, K::None, K::None, false, false},
    }};
    return table;
}

const ProgramCommandSpec* FindProgramCommand(const QString& name) {
    // The comparison is exact and case-sensitive, so "abs" or " ABS" finds nothing.
    for (const ProgramCommandSpec& spec : ProgramCommands())
        if (name == spec.name) return &spec;
    return nullptr;
}

}  // namespace kx4

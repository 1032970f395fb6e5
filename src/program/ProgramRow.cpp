/*
 * Gives indexed access to a row's six fields through member pointers in Field order. An index
 * outside 0 to 5 makes at() throw std::out_of_range.
 */
#include "program/ProgramRow.h"

#include <array>

namespace kx4 {

namespace {

constexpr std::array<QString ProgramRow::*, ProgramRow::kFields> kMembers = {
    &ProgramRow::command, &ProgramRow::data, &ProgramRow::speed,
    &ProgramRow::timer,   &ProgramRow::endP, &ProgramRow::both};

}  // namespace

QString& ProgramRow::field(int index) {
    return this->*kMembers.at(index);
}

const QString& ProgramRow::field(int index) const {
    return this->*kMembers.at(index);
}

}  // namespace kx4

#pragma once

namespace kx4 {

// Each axis of the controller holds its program in registers 0 to 63.
inline constexpr int kProgramRegisterCount = 64;
inline constexpr int kLastProgramRegister = kProgramRegisterCount - 1;

}  // namespace kx4

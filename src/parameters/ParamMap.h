#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <span>
#include <vector>

namespace kx4 {

// The register map of the parameter, mode and home-search settings of one
// axis. Registers are numbered in 16-bit words (228 to 255); the controller
// reads the area back as the 32-bit registers 114 to 127, where 32-bit
// register r holds 16-bit register 2r in its low half and 2r + 1 in its high
// half.

// How a numeric parameter sits in its register: the bits the controller keeps.
enum class ParamField {
    Bits9,     // speed multiplier
    Bits13,    // speeds and rates
    Bits16,    // timers, end pulse, scale; unsigned
    Signed24,  // positions: bits 0-23 of a whole 32-bit register, two's complement
};

struct ParamSpec {
    int number;  // 1 to 19
    int box;     // index of the parameter's text box in the editor
    int labelMessage;
    int reg16;
    ParamField field;
    qint64 min;  // accepted range; pulses for the position parameters
    qint64 max;
    // The default of each parameter is kParamDefaults[number] (link/ParamDefaults.h).
};

// A choice setting (mode or home search): its list items, and the bits of the
// packed register that hold the selected item index.
struct ChoiceSpec {
    const char* label;
    std::array<const char*, 8> items;
    int itemCount;
    int defaultItem;
    int reg16;  // the packed register: ModeRegister or HomeRegister
    int shift;  // lowest bit
    int width;  // bits
};

inline constexpr int kParamCount = 19;
inline constexpr int kModeCount = 11;
inline constexpr int kHomeCount = 16;

inline constexpr int kModeRegister = 228;
inline constexpr int kHomeRegister = 241;

// The area as 32-bit registers, read on upload.
inline constexpr int kParamArea16First = 228;
inline constexpr int kParamArea16Last = 255;
inline constexpr int kParamBlockFirst = kParamArea16First / 2;                           // 114
inline constexpr int kParamBlockCount = (kParamArea16Last - kParamArea16First + 1) / 2;  // 14

// Register texts of an upload, [axis][row], row r holding 32-bit register 114 + r.
using ParamRegisterTable = std::array<std::array<QString, kParamBlockCount>, 2>;

// Parameter n is kParams[n - 1].
std::span<const ParamSpec, kParamCount> ParamTable();
std::span<const ChoiceSpec, kModeCount> ModeTable();
std::span<const ChoiceSpec, kHomeCount> HomeTable();

const ParamSpec& ParamByNumber(int number);
// The 16-bit register of parameter 1 to 19; 0 for any other number.
int ParamRegister(int number);
bool IsPositionParam(int number);
// Parameters written as a whole 32-bit register (242, 244, 246 -> 121, 122, 123).
bool IsWholeRegister32(int reg16);
// The 21 registers a download writes, ascending.
const std::vector<int>& ParamDownloadOrder();
// "1 - 8,000": the accepted range of a non-position parameter.
QString ParamRangeText(int number);

}  // namespace kx4

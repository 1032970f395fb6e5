/*
 * Holds the constant description of one axis's settings: each numeric parameter with its register,
 * kept bits and range, and each mode or home-search choice with its items and bits. The lookups
 * read these tables by parameter number or register, list the registers a download writes, and
 * format a range. The tables are compile-time constants, handed out as fixed-size spans.
 */
#include "parameters/ParamMap.h"

#include <algorithm>

#include "link/Units.h"

namespace kx4 {

namespace {

using F = ParamField;

// Numeric parameters by number. Parameter 13 (high speed) lies at 239, below
// parameter 12 (low speed) at 240.
constexpr ParamSpec kParams[kParamCount] = {
    // no, box, label, reg, bits kept, min, max
    {1, 0, 51, 230, F::Bits9, 1, 500},
    {2, 1, 52, 232, F::Bits13, 1, 8000},
    {3, 2, 53, 233, F::Bits13, 1, 8000},
    {4, 3, 54, 234, F::Bits13, 1, 8000},
    {5, 4, 55, 235, F::Bits13, 1, 8000},
    {6, 5, 56, 236, F::Bits13, 1, 8000},
    {7, 6, 57, 237, F::Bits13, 1, 8000},
    {8, 7, 58, 238, F::Bits13, 1, 8000},
    {9, 8, 59, 248, F::Bits16, 1, 65535},
    {10, 9, 60, 249, F::Bits16, 1, 65535},
    {11, 10, 61, 250, F::Bits16, 1, 65535},
    {12, 11, 62, 240, F::Bits13, 1, 8000},
    {13, 12, 63, 239, F::Bits13, 1, 8000},
    {14, 13, 64, 242, F::Signed24, -8388608, 8388607},
    {15, 14, 65, 244, F::Signed24, -8388608, 8388607},
    {16, 15, 66, 246, F::Signed24, -8388608, 8388607},
    {17, 16, 67, 251, F::Bits16, 1, 65535},
    {18, 17, 68, 252, F::Bits16, 1, 65535},
    {19, 18, 69, 254, F::Bits16, 1, 65535},
};

// A two-item switch held in one bit.
constexpr ChoiceSpec Switch(const char* label, const char* item0, const char* item1,
                            int defaultItem, int reg16, int bit) {
    // Two items in one bit at position `bit`: item 1 sets the bit and item 0 clears it.
    return {label, {item0, item1}, 2, defaultItem, reg16, bit, 1};
}

// Mode settings: one bit each of ModeRegister. Setting 8 lists "Enable" first,
// so its bit set means the software limit is off.
constexpr ChoiceSpec kModes[kModeCount] = {
    Switch(" Limit Stop Mode", "Instant", "Slow", 0, kModeRegister, 0),
    Switch(" Limit Active Level", "Low", "High", 0, kModeRegister, 1),
    Switch(" Servo Inposition Enable", "Disable", "Enable", 0, kModeRegister, 2),
    Switch(" Servo Inposition Level", "Low", "High", 0, kModeRegister, 3),
    Switch(" Servo Alarm Enable", "Disable", "Enable", 0, kModeRegister, 4),
    Switch(" Servo Alarm Level", "Low", "High", 0, kModeRegister, 5),
    Switch(" End Pulse", "Disable", "Enable", 0, kModeRegister, 11),
    Switch(" Deceleration Value", "Accel", "Decel", 0, kModeRegister, 12),
    Switch(" Soft Ware Limit", "Enable", "Disable", 1, kModeRegister, 13),
    Switch("Power On Home Search Start", "Disable", "Enable", 0, kModeRegister, 14),
    Switch("Power On Program Start", "Disable", "Enable", 0, kModeRegister, 15),
};

// Home-search settings. The three signal levels (13 to 15) live in
// ModeRegister; the DCC width stores its item index in three bits.
constexpr ChoiceSpec kHomes[kHomeCount] = {
    Switch(" Step 1 Enable", "Disable", "Enable", 0, kHomeRegister, 0),
    Switch(" Step 1 Direction", "+", "-", 1, kHomeRegister, 1),
    Switch(" Step 2 Enable", "Disable", "Enable", 0, kHomeRegister, 2),
    Switch(" Step 2 Direction", "+", "-", 1, kHomeRegister, 3),
    Switch(" Step 3 Enable", "Disable", "Enable", 0, kHomeRegister, 4),
    Switch(" Step 3 Direction", "+", "-", 0, kHomeRegister, 5),
    Switch(" Step 4 Enable", "Disable", "Enable", 0, kHomeRegister, 6),
    Switch(" Step 4 Direction", "+", "-", 0, kHomeRegister, 7),
    Switch(" Position Clear", "Disable", "Enable", 1, kHomeRegister, 8),
    Switch(" Using Limit Signal", "Disable", "Enable", 0, kHomeRegister, 10),
    Switch(" DCC Enable", "Disable", "Enable", 0, kHomeRegister, 11),
    Switch(" DCC Level", "0", "1", 0, kHomeRegister, 12),
    {" DCC Width(uSEC)",
     {"10", "20", "100", "200", "1000", "2000", "10000", "20000"},
     8,
     0,
     kHomeRegister,
     13,
     3},
    Switch(" Near Home Signal Level(nSTOP0)", "Low", "High", 0, kModeRegister, 8),
    Switch(" Home Signal Level(nSTOP1)", "Low", "High", 0, kModeRegister, 9),
    Switch(" Z Signal Level(nSTOP2)", "Low", "High", 0, kModeRegister, 10),
};

}  // namespace

// Index n - 1 holds parameter n.
std::span<const ParamSpec, kParamCount> ParamTable() {
    return kParams;
}
std::span<const ChoiceSpec, kModeCount> ModeTable() {
    return kModes;
}
std::span<const ChoiceSpec, kHomeCount> HomeTable() {
    return kHomes;
}

// Numbers outside 1 to 19 are clamped, so 0 gives parameter 1 and 25 gives parameter 19, never an
// index out of range.
const ParamSpec& ParamByNumber(int number) {
    return kParams[std::clamp(number, 1, kParamCount) - 1];
}

// Unlike ParamByNumber, a number out of range gives 0 rather than a clamped parameter.
int ParamRegister(int number) {
    return number >= 1 && number <= kParamCount ? kParams[number - 1].reg16 : 0;
}

// True for parameters 14, 15 and 16, the three Signed24 entries.
bool IsPositionParam(int number) {
    return number >= 1 && number <= kParamCount &&
           kParams[number - 1].field == ParamField::Signed24;
}

// Only 242, 244 and 246 match. Their high partners 243, 245 and 247 appear in no spec, so they
// give false.
bool IsWholeRegister32(int reg16) {
    return std::any_of(std::begin(kParams), std::end(kParams), [reg16](const ParamSpec& p) {
        return p.reg16 == reg16 && p.field == ParamField::Signed24;
    });
}

// The list is built on first call and reused after that.
const std::vector<int>& ParamDownloadOrder() {
    static const std::vector<int> order = [] {
        // The mode register 228 and the home register 241 hold only choices, so no parameter spec
        // lists them and they are added by hand.
        std::vector<int> registers{kModeRegister, kHomeRegister};
        // The 19 parameter registers are distinct and differ from 228 and 241, so the list has 21
        // entries with no duplicates.
        for (const ParamSpec& p : kParams) registers.push_back(p.reg16);
        // Sorted, the list runs 228, 230, 232 to 242, 244, 246, 248 to 252 and 254. Odd partners
        // such as 229 and 243 are absent.
        std::sort(registers.begin(), registers.end());
        return registers;
    }();
    return order;
}

QString ParamRangeText(int number) {
    const ParamSpec& p = ParamByNumber(number);
    // Example: parameter 2 gives "1 - 8,000".
    return FormatNumber(double(p.min), 0) + QStringLiteral(" - ") + FormatNumber(double(p.max), 0);
}

}  // namespace kx4

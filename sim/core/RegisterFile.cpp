#include "RegisterFile.h"

namespace kx4sim {

namespace {

// Factory contents of 32-bit registers 114..127, each built from its two
// 16-bit halves (low first) or, for 121..123, as a whole 24-bit position.
constexpr quint32 halves(quint16 low, quint16 high) {
    return quint32(high) << 16 | low;
}

constexpr quint16 DefaultMode = 0x2000;  // only "Soft Ware Limit" = Disable
constexpr quint16 DefaultHome = 0x010A;  // step 1/2 direction "-", position clear

constexpr std::array<quint32, 14> ParameterDefaults{
    halves(DefaultMode, 0),   // 114: ModeRegister
    halves(10, 0),            // 115: speed multiplier
    halves(400, 400),         // 116: acceleration, deceleration
    halves(50, 10),           // 117: start speed, drive speed 1
    halves(100, 1000),        // 118: drive speed 2, 3
    halves(8000, 1000),       // 119: drive speed 4, home high speed
    halves(20, DefaultHome),  // 120: home low speed, HomeRegister
    100,                      // 121: home offset
    0x007FFFFF,               // 122: soft limit +
    0xFF800000,               // 123: soft limit -
    halves(10, 100),          // 124: post timer 1, 2
    halves(1000, 100),        // 125: post timer 3, end pulse width
    halves(1000, 0),          // 126: scale numerator
    halves(1000, 0),          // 127: scale denominator
};

constexpr int FirstParameterRegister = 114;

}  // namespace

qint32 signExtend24(quint32 value) {
    value &= 0x00FFFFFFu;
    if (value & 0x00800000u) value |= 0xFF000000u;
    return static_cast<qint32>(value);
}

RegisterFile::RegisterFile() {
    loadDefaults();
}

void RegisterFile::loadDefaults() {
    regs_.fill(0);
    for (int r = 0; r < 64; ++r) regs_[r] = FreeProgramRegister;
    for (int i = 0; i < int(ParameterDefaults.size()); ++i) {
        regs_[FirstParameterRegister + i] = ParameterDefaults[i];
    }
}

quint32 RegisterFile::read32(int reg) const {
    return valid32(reg) ? regs_[reg] : 0;
}

void RegisterFile::write32(int reg, quint32 value) {
    if (valid32(reg)) regs_[reg] = value;
}

quint16 RegisterFile::read16(int reg) const {
    if (!valid16(reg)) return 0;
    const quint32 whole = regs_[reg / 2];
    return static_cast<quint16>(reg % 2 ? whole >> 16 : whole & 0xFFFF);
}

void RegisterFile::write16(int reg, quint16 value) {
    if (!valid16(reg)) return;
    quint32& whole = regs_[reg / 2];
    whole = reg % 2 ? (whole & 0x0000FFFFu) | quint32(value) << 16 : (whole & 0xFFFF0000u) | value;
}

int RegisterFile::speedMultiplier() const {
    return read16(230) & 0x1FF;
}

int RegisterFile::driveSpeed(int n) const {
    if (n < 1 || n > 4) return 0;
    return read16(234 + n) & 0x1FFF;
}

int RegisterFile::homeHighSpeed() const {
    return read16(239) & 0x1FFF;
}

int RegisterFile::homeLowSpeed() const {
    return read16(240) & 0x1FFF;
}

int RegisterFile::postTimerMs(int n) const {
    if (n < 1 || n > 3) return 0;
    return read16(247 + n);
}

quint16 RegisterFile::modeRegister() const {
    return read16(228);
}

qint32 RegisterFile::softLimitPlus() const {
    return signExtend24(read32(122));
}

qint32 RegisterFile::softLimitMinus() const {
    return signExtend24(read32(123));
}

}  // namespace kx4sim

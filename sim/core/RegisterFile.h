#pragma once

#include <QtGlobal>
#include <array>

namespace kx4sim {

// The register space of one axis. It is stored as 32-bit registers; the
// 16-bit registers are views on their halves: 16-bit register 2n is the low
// half of 32-bit register n and 2n + 1 its high half.
class RegisterFile {
public:
    static constexpr int Count32 = 128;  // 0..63 program, 114..127 parameters
    static constexpr int Count16 = 2 * Count32;
    static constexpr quint32 FreeProgramRegister = 0xFFFFFFFFu;

    RegisterFile();

    // Program registers free, parameter block at the factory settings.
    void loadDefaults();

    bool valid32(int reg) const { return reg >= 0 && reg < Count32; }
    bool valid16(int reg) const { return reg >= 0 && reg < Count16; }

    quint32 read32(int reg) const;
    void write32(int reg, quint32 value);
    quint16 read16(int reg) const;
    void write16(int reg, quint16 value);

    // Parameter block accessors used by the motion model.
    int speedMultiplier() const;    // parameter 1, bits 0..8
    int driveSpeed(int n) const;    // n = 1..4, bits 0..12
    int homeHighSpeed() const;      // parameter 13
    int homeLowSpeed() const;       // parameter 12
    int postTimerMs(int n) const;   // n = 1..3; 0 gives 0
    quint16 modeRegister() const;   // 16-bit register 228
    qint32 softLimitPlus() const;   // 32-bit register 122, 24-bit signed
    qint32 softLimitMinus() const;  // 32-bit register 123, 24-bit signed

private:
    std::array<quint32, Count32> regs_{};
};

// Sign-extends the low 24 bits, as the controller reads positions.
qint32 signExtend24(quint32 value);

}  // namespace kx4sim

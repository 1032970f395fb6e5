/*
 * Converts between the controller's register contents and parameter values. Choice settings are
 * packed into and unpacked from the mode and home registers, and register texts are read as 8
 * hexadecimal digits. Each numeric field is masked, sign-extended for positions, and taken from
 * the right 16-bit half of an uploaded 32-bit row. The spec tables of ParamMap drive every step.
 */
#include "parameters/ParamEncoding.h"

namespace kx4 {

namespace {

// Both tables are searched for either register, because three home-search signal levels live in
// the mode register. isMode says which table the spec came from, and i is its index there.
template <typename Visit>
void forEachChoiceIn(int reg16, Visit visit) {
    for (int i = 0; i < kModeCount; ++i)
        if (ModeTable()[i].reg16 == reg16) visit(ModeTable()[i], true, i);
    for (int i = 0; i < kHomeCount; ++i)
        if (HomeTable()[i].reg16 == reg16) visit(HomeTable()[i], false, i);
}

// A value outside the listed fields gets mask 0, so nothing is kept.
quint32 fieldMask(ParamField field) {
    switch (field) {
        case ParamField::Bits9:
            return 0x1FF;
        case ParamField::Bits13:
            return 0x1FFF;
        case ParamField::Bits16:
            return 0xFFFF;
        case ParamField::Signed24:
            return 0xFFFFFF;
    }
    return 0;
}

// Example: 16-bit register 244 gives row 244 / 2 - 114 = 8. Its odd partner 245 gives the same
// row, and a register below 228 or above 255 gives nothing.
std::optional<quint32> uploadedRow32(const std::array<QString, kParamBlockCount>& rows, int reg16) {
    const int row = reg16 / 2 - kParamBlockFirst;
    if (row < 0 || row >= kParamBlockCount) return std::nullopt;
    return RegisterData(rows[row]);
}

}  // namespace

quint16 PackChoiceRegister(int reg16, const ParamChoices& choices) {
    quint32 value = 0;
    forEachChoiceIn(reg16, [&](const ChoiceSpec& spec, bool isMode, int i) {
        const int item = isMode ? choices.mode[i] : choices.home[i];
        // Example: the three-bit DCC width gives mask 7.
        const quint32 mask = (1u << spec.width) - 1;
        // An item of 0 or below, including -1 for no selection, leaves its bits 0. A larger item
        // keeps only the bits of its width.
        if (item > 0) value |= (quint32(item) & mask) << spec.shift;
    });
    // The widest field, at bits 13 to 15, still fits in 16 bits.
    return quint16(value);
}

void UnpackChoiceRegister(int reg16, quint16 value, ParamChoices& choices) {
    forEachChoiceIn(reg16, [&](const ChoiceSpec& spec, bool isMode, int i) {
        // Every matching setting is overwritten, so no -1 comes back. Example: bits 13 to 15
        // holding 5 select the DCC width item "10000".
        const int item = int((value >> spec.shift) & ((1u << spec.width) - 1));
        (isMode ? choices.mode[i] : choices.home[i]) = item;
    });
}

std::optional<quint32> RegisterData(const QString& text) {
    // Exactly eight characters, so the parsed value always fits in 32 bits.
    if (text.size() != 8) return std::nullopt;
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("ABCDEFabcdef").contains(c)) return std::nullopt;
    return text.toUInt(nullptr, 16);
}

qint32 DecodeParamField(ParamField field, quint32 bits) {
    // Example: 0x00FFFFFE under Signed24 keeps 0xFFFFFE. Bit 23 is set, so the result is 16777214
    // - 16777216 = -2, and the upper byte is ignored.
    const quint32 kept = bits & fieldMask(field);
    if (field != ParamField::Signed24) return qint32(kept);
    return (kept & 0x800000) ? qint32(kept) - 0x1000000 : qint32(kept);
}

quint32 EncodeParamField(ParamField field, qint64 value) {
    // Example: -2 as a position becomes 0xFFFFFFFE, its 24 bits sign-extended to 32. A value
    // beyond 24 bits wraps into the field first.
    if (field != ParamField::Signed24) return quint32(value) & 0xFFFF;
    return quint32(DecodeParamField(field, quint32(value) & fieldMask(field)));
}

std::optional<quint16> UploadedRegister16(const std::array<QString, kParamBlockCount>& rows,
                                          int reg16) {
    const auto whole = uploadedRow32(rows, reg16);
    if (!whole) return std::nullopt;
    // An odd register is the high half: 241 is row 6, bits 16 to 31.
    return quint16(reg16 % 2 ? *whole >> 16 : *whole & 0xFFFF);
}

std::optional<qint32> UploadedParam(const std::array<QString, kParamBlockCount>& rows, int number) {
    const ParamSpec& spec = ParamByNumber(number);
    // A position is decoded from the whole 32-bit row, and every other parameter from its 16-bit
    // half. ParamByNumber clamps a number outside 1 to 19.
    if (spec.field == ParamField::Signed24) {
        const auto whole = uploadedRow32(rows, spec.reg16);
        if (!whole) return std::nullopt;
        return DecodeParamField(spec.field, *whole);
    }
    const auto half = UploadedRegister16(rows, spec.reg16);
    if (!half) return std::nullopt;
    return DecodeParamField(spec.field, *half);
}

}  // namespace kx4

#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

#include "parameters/ParamMap.h"

namespace kx4 {

// The selected item indices of the choice settings of one axis (-1: none).
struct ParamChoices {
    std::array<int, kModeCount> mode{};
    std::array<int, kHomeCount> home{};
};

// Packs every choice setting that lives in the packed register (ModeRegister
// or HomeRegister). Each item keeps to its bits; a missing selection packs as
// 0; the unused bits are 0.
quint16 PackChoiceRegister(int reg16, const ParamChoices& choices);
// Reads the choice settings of the packed register back; unused bits are ignored.
void UnpackChoiceRegister(int reg16, quint16 value, ParamChoices& choices);

// The value of a register's read data: exactly 8 hexadecimal digits, most
// significant first; nothing for any other text.
std::optional<quint32> RegisterData(const QString& text);

// The parameter as the controller keeps it: the field's bits of its 16-bit
// half, or bits 0-23 of the whole register sign-extended for a position.
qint32 DecodeParamField(ParamField field, quint32 bits);
// The bits written for a value: the lowest 16 bits for a 16-bit register
// (the controller keeps its field's bits of them itself); a position as the
// 32-bit two's complement of its 24-bit field.
quint32 EncodeParamField(ParamField field, qint64 value);

// Parameter `number` from the register texts of one axis of an upload;
// nothing when its register text is not 8 hexadecimal digits.
std::optional<qint32> UploadedParam(const std::array<QString, kParamBlockCount>& rows, int number);
// A packed 16-bit register from the register texts of one axis.
std::optional<quint16> UploadedRegister16(const std::array<QString, kParamBlockCount>& rows,
                                          int reg16);

}  // namespace kx4

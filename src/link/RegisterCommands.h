#pragma once

#include <QString>
#include <QtGlobal>

namespace kx4 {

// The texts of the register commands. A register number is upper-case
// hexadecimal without leading zeros, written right after the axis letter.

// "IXR Y7F"
QString ReadRegisterCommand(const QString& axis, int reg32);
// "IXS X0,FFFFFFFF": 8 digits, a negative value as its two's complement.
QString WriteRegister32Command(const QString& axis, int reg32, qint64 value);
// "IHS YE6,1170": the low 16 bits as 4 digits.
QString WriteRegister16Command(const QString& axis, int reg16, qint64 value);

// The data of a read reply: the text after the first ",", blanks trimmed (the
// whole trimmed line when it has no ",").
QString RegisterReplyData(const QString& reply);

}  // namespace kx4

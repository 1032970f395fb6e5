/*
 * Parses register command lines: a three-letter register name, a space, the axis X or Y, then a
 * hexadecimal register number. It also decides whether a reply names the same register as a
 * command; the reply must also begin with one of the given reply names.
 */
#include "link/RegisterAddress.h"

#include <algorithm>

namespace kx4 {

namespace {

bool isRegisterName(QStringView name) {
    return name == QLatin1String("IXR") || name == QLatin1String("IHR") ||
           name == QLatin1String("IXS") || name == QLatin1String("IHS");
}

// The widest register number any command carries (FE in 16-bit numbering).
constexpr int kMaxRegisterDigits = 4;

}  // namespace

bool RegisterAddress::operator==(const RegisterAddress& other) const {
    return std::equal(std::begin(name), std::end(name), std::begin(other.name)) &&
           sameRegister(other);
}

std::optional<RegisterAddress> RegisterAddressOf(QStringView line) {
    // At least six characters are needed: three name letters, the space, the axis and one digit.
    if (line.size() < 6 || !isRegisterName(line.left(3)) || line.at(3) != QLatin1Char(' '))
        return std::nullopt;
    const QChar axis = line.at(4);
    if (axis != QLatin1Char('X') && axis != QLatin1Char('Y')) return std::nullopt;
    QStringView number = line.mid(5);
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    // Anything after a comma is ignored, so "IXR X1F,5" gives register 0x1F, which is 31.
    if (comma >= 0) number = number.left(comma);
    number = number.trimmed();
    // A number of more than four hex digits is rejected before it is converted.
    if (number.isEmpty() || number.size() > kMaxRegisterDigits) return std::nullopt;
    bool ok = false;
    const int reg = number.toInt(&ok, 16);
    if (!ok || reg < 0) return std::nullopt;
    RegisterAddress address;
    for (int i = 0; i < 3; ++i) address.name[i] = char(line.at(i).unicode());
    address.axis = char(axis.unicode());
    address.reg = reg;
    return address;
}

bool AnswersRegisterCommand(QStringView reply, QStringView command, const QStringList& replyNames) {
    const auto heard = RegisterAddressOf(reply);
    const auto asked = RegisterAddressOf(command);
    if (!heard || !asked) return false;
    return replyNames.contains(reply.left(3)) && heard->sameRegister(*asked);
}

}  // namespace kx4

#pragma once

#include <QStringList>
#include <QStringView>
#include <optional>

namespace kx4 {

// What a register command or its reply names: "IXR X7F" and its reply
// "IXR X7F,000003E8" both name the read of register 7F of X. A reply is taken
// only by the request it answers; one that answers an earlier, given-up
// request is late and counts for nothing.
struct RegisterAddress {
    char name[3] = {};  // "IXR", "IHR", "IXS" or "IHS"
    char axis = 0;      // 'X' or 'Y'
    int reg = -1;

    bool sameRegister(const RegisterAddress& other) const {
        return axis == other.axis && reg == other.reg;
    }
    bool operator==(const RegisterAddress& other) const;
};

// The address of a register command or reply, or none when the line is none:
// a name, a blank, the axis letter and the register in hexadecimal, up to the
// first "," or the end.
std::optional<RegisterAddress> RegisterAddressOf(QStringView line);

// Whether `reply` answers `command`: its name is one of `replyNames` and it
// names the command's axis and register.
bool AnswersRegisterCommand(QStringView reply, QStringView command, const QStringList& replyNames);

}  // namespace kx4

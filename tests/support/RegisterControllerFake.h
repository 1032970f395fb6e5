#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

#include "FakeSerialPort.h"

namespace kx4test {

// A controller that keeps 32-bit registers per axis and answers the register
// commands: "IXR X72" with "IXR X72,<8 digits>", writes with their own line.
// Knobs: registers it never answers, tries it ignores, a hook per command.
class RegisterControllerFake {
public:
    explicit RegisterControllerFake(FakeSerialPort& port) {
        port.setResponder([this](const QString& line) { return answer(line); });
    }

    quint32 reg(QChar axis, int reg32) const { return regs_.value(key(axis, reg32)); }
    void setReg(QChar axis, int reg32, quint32 value) { regs_[key(axis, reg32)] = value; }

    // The parameter block (32-bit registers 114 to 127) of the axis at the
    // editor's defaults, the unit scale 1000/1000 among them.
    void setParamBlockDefaults(QChar axis) {
        const quint32 defaults[] = {0x00002000, 0x0000000A, 0x01900190, 0x000A0032, 0x03E80064,
                                    0x03E81F40, 0x010A0014, 0x00000064, 0x007FFFFF, 0xFF800000,
                                    0x0064000A, 0x006403E8, 0x000003E8, 0x000003E8};
        for (int row = 0; row < 14; ++row) setReg(axis, 0x72 + row, defaults[row]);
    }

    // Commands that begin with one of these texts get no answer.
    QStringList silentFor;
    // Commands that begin with this text are ignored this many times first.
    QString ignoreFirstFor;
    int ignoreCount = 0;
    // Runs before a command is answered.
    std::function<void(const QString&)> onCommand;
    // Commands answered with a reply of their own, e.g. garbled data.
    QHash<QString, QString> replyFor;

private:
    static QString key(QChar axis, int reg32) { return QString(axis) + QString::number(reg32); }

    QStringList answer(const QString& line) {
        if (onCommand) onCommand(line);
        if (replyFor.contains(line)) return {replyFor.value(line)};
        for (const QString& prefix : silentFor)
            if (line.startsWith(prefix)) return {};
        if (!ignoreFirstFor.isEmpty() && line.startsWith(ignoreFirstFor) && ignoreCount > 0) {
            --ignoreCount;
            return {};
        }
        const QString name = line.left(3);
        if (line.size() < 6) return {};
        const QChar axis = line.at(4);
        const QString rest = line.mid(5);
        const int comma = rest.indexOf(QLatin1Char(','));
        const int number = rest.left(comma).toInt(nullptr, 16);
        const quint32 value = rest.mid(comma + 1).toUInt(nullptr, 16);
        if (name == QLatin1String("IXR"))
            return {line + QLatin1Char(',') +
                    QString::number(reg(axis, number), 16)
                        .toUpper()
                        .rightJustified(8, QLatin1Char('0'))};
        if (name == QLatin1String("IXS")) {
            setReg(axis, number, value);
            return {line.left(comma + 5)};
        }
        if (name == QLatin1String("IHS")) {
            const quint32 whole = reg(axis, number / 2);
            setReg(axis, number / 2,
                   number % 2 ? (whole & 0xFFFF) | (value << 16) : (whole & 0xFFFF0000) | value);
            return {line.left(comma + 5)};
        }
        return {};
    }

    QHash<QString, quint32> regs_;
};

}  // namespace kx4test

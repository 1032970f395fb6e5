/*
 * Builds the register command texts and takes the data out of a read reply. Each builder joins a
 * name, the axis text and hexadecimal fields.
 */
#include "link/RegisterCommands.h"

namespace kx4 {

namespace {

QString hex(quint64 value) {
    return QString::number(value, 16).toUpper();
}

}  // namespace

QString ReadRegisterCommand(const QString& axis, int reg32) {
    return QStringLiteral("IXR ") + axis + hex(quint32(reg32));
}

QString WriteRegister32Command(const QString& axis, int reg32, qint64 value) {
    // quint32 keeps the low 32 bits, so -1 becomes FFFFFFFF, and rightJustified pads 1000 to
    // 000003E8.
    return QStringLiteral("IXS ") + axis + hex(quint32(reg32)) + QLatin1Char(',') +
           hex(quint32(value)).rightJustified(8, QLatin1Char('0'));
}

QString WriteRegister16Command(const QString& axis, int reg16, qint64 value) {
    return QStringLiteral("IHS ") + axis + hex(quint32(reg16)) + QLatin1Char(',') +
           hex(quint16(value)).rightJustified(4, QLatin1Char('0'));
}

QString RegisterReplyData(const QString& reply) {
    const int comma = reply.indexOf(QLatin1Char(','));
    // "IXR X7F,000003E8" gives "000003E8".
    return (comma < 0 ? reply : reply.mid(comma + 1)).trimmed();
}

}  // namespace kx4

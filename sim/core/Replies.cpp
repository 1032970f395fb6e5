/*
 * Formats each controller reply line from plain values, with hex fields in upper case and every
 * field zero padded to a fixed width so the host can read it by position.
 */
#include "Replies.h"

namespace kx4sim::replies {

namespace {

QString hex(quint32 value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString dec(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

}  // namespace

QString ver(SimModel model) {
    // The model name is padded to 7 characters so the digits stay in place.
    const int axes = axisCount(model);
    const int suffix = model == SimModel::KX4S1A ? 0 : 1;
    // The negative width left-aligns the name in seven columns.
    return QStringLiteral("VER %1 V1.04 AX:%2,%3").arg(modelName(model), -7).arg(axes).arg(suffix);
}

QString pos(qint32 x, qint32 y) {
    // Negative positions print as 32-bit two's complement, e.g. -100 gives FFFFFF9C.
    return QStringLiteral("POS ") + hex(quint32(x), 8) + QLatin1Char(',') + hex(quint32(y), 8);
}

QString spd(int x, int y) {
    return QStringLiteral("SPD ") + dec(x, 8) + QLatin1Char(',') + dec(y, 8);
}

QString idc(int axis, int reg) {
    return QStringLiteral("IDC ") + axisLetter(axis) + dec(reg, 2);
}

QString erd(int axis, quint8 error, quint8 detail) {
    return QStringLiteral("ERD ") + axisLetter(axis) + hex(error, 2) + hex(detail, 2);
}

QString inr(int axis, quint16 status, quint16 second) {
    return QStringLiteral("INR ") + axisLetter(axis) + hex(status, 4) + QStringLiteral(", ") +
           hex(second, 4);
}

QString reg(const QString& kind, int axis, int reg, quint32 value) {
    const bool wide = kind.startsWith(QLatin1String("IX"));
    // The register number is bare upper-case hex without padding, so 127 prints as 7F; 16-bit
    // kinds keep only the low 16 bits of value.
    return kind + QLatin1Char(' ') + axisLetter(axis) + QString::number(reg, 16).toUpper() +
           QLatin1Char(',') + hex(wide ? value : (value & 0xFFFF), wide ? 8 : 4);
}

}  // namespace kx4sim::replies

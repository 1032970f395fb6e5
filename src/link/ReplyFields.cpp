/*
 * Reads fixed-column fields from reply lines, turning 1-based columns into QString offsets.
 */
#include "link/ReplyFields.h"

namespace kx4 {

std::optional<quint32> HexField(const QString& line, int column, int length) {
    // A line that ends inside the field gives the digits up to its end; one that ends before the
    // field gives an empty text and no value.
    const QString text = line.mid(column - 1, length);
    if (text.isEmpty()) return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit =
            c.isDigit()                                        ? c.digitValue()
            : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
            : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                                                               : -1;
        if (digit < 0 || digit > 15) return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return value;
}

std::optional<qint32> DecimalField(const QString& line, int column, int length) {
    bool ok = false;
    // The field is trimmed before conversion, so " -12" gives -12 and a blank field gives no
    // value.
    const qint32 value = line.mid(column - 1, length).trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace kx4

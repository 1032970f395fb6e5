/*
 * Turns a TrendBuffer's samples into CSV bytes, and writes bytes to disk through QSaveFile.
 */
#include "operation/TrendExport.h"

#include <QSaveFile>

namespace kx4 {

namespace {

const char* const kAxisNames[TrendBuffer::kAxes] = {"X", "Y"};

QByteArray number(double value, int decimals) {
    // A plain dot and no grouping, whatever the desktop's language.
    QByteArray text = QByteArray::number(value, 'f', decimals);
    // Drops the sign of a value that rounds to zero, so -0.0004 at three decimals prints "0.000"
    // rather than "-0.000".
    if (text.startsWith('-') && text.count('0') == text.size() - 1 - text.count('.'))
        text.remove(0, 1);
    return text;
}

}  // namespace

QByteArray TrendCsv(const TrendBuffer& buffer, double from, double to) {
    QByteArray out = "axis,time_s,position,speed\n";
    for (int axis = 0; axis < TrendBuffer::kAxes; ++axis) {
        // Starts at the first sample at or after `from` and stops at the first one after `to`;
        // positions and speeds keep 15 significant digits.
        for (int i = buffer.indexAtOrAfter(axis, from); i < buffer.count(axis); ++i) {
            const TrendSample& s = buffer.sample(axis, i);
            if (s.time > to) break;
            out += kAxisNames[axis];
            out += ',' + number(s.time, 3) + ',' + QByteArray::number(s.position, 'g', 15) + ',' +
                   QByteArray::number(s.speed, 'g', 15) + '\n';
        }
    }
    return out;
}

QString SaveTrendBytes(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // Any failing step returns the file's error text; without commit the target file is not
    // replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

}  // namespace kx4

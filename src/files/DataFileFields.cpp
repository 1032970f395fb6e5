/*
 * Converts between the slash-separated value lines of a data file and their fields. The split
 * functions cut a line into at most kDataFileMaxFields parts and turn each into a whole number or
 * trimmed text. The formatters give the plain decimal text that the writer joins back into lines.
 */
#include "files/DataFileFields.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

#include "link/Units.h"

namespace kx4 {

namespace {

// Every "/" starts a new field and anything past the nineteenth part is dropped. A line with fewer
// parts leaves the later array slots at their defaults: 0 or empty.
QStringList cutFields(const QString& line) {
    QStringList parts = line.split(QLatin1Char('/'));
    if (parts.size() > kDataFileMaxFields) parts.resize(kDataFileMaxFields);
    return parts;
}

int wholeOrZero(const QString& field) {
    bool ok = false;
    const double value = std::nearbyint(ParseNumber(field, &ok));  // halves to even
    // A value outside int counts as 0, the same as text that is not a number, so a field never
    // wraps.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

}  // namespace

IntFields SplitIntFields(const QString& line) {
    IntFields fields{};
    const QStringList parts = cutFields(line);
    for (int i = 0; i < parts.size(); ++i) fields[i] = wholeOrZero(parts[i]);
    return fields;
}

TextFields SplitTextFields(const QString& line) {
    TextFields fields;
    const QStringList parts = cutFields(line);
    for (int i = 0; i < parts.size(); ++i) fields[i] = parts[i].trimmed();
    return fields;
}

QString ShortestDecimal(double value) {
    // Infinity and NaN also give "0", so the file never holds "inf" or "nan".
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");  // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString WholeNumberText(double value) {
    const double whole = std::nearbyint(value);
    // Past 9e18 the rounded value may not fit a qint64, so it is written through ShortestDecimal
    // instead of being cast.
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.0e18) return ShortestDecimal(whole);
    return QString::number(qint64(whole));
}

QString PlainCellText(const QString& cell) {
    bool isNumber = false;
    const double value = ParseNumber(cell, &isNumber);
    return isNumber ? ShortestDecimal(value) : cell.trimmed();
}

}  // namespace kx4

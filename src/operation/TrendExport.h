#pragma once

#include <QByteArray>
#include <QString>

#include "operation/TrendBuffer.h"

namespace kx4 {

// The samples of both axes from `from` to `to` seconds as CSV: a heading
// line, then one line per sample, axis X before Y, each in order of time.
QByteArray TrendCsv(const TrendBuffer& buffer, double from, double to);

// Writes the bytes through a temporary file renamed into place, so a failed
// write leaves any earlier file untouched. Empty on success, else why it failed.
QString SaveTrendBytes(const QString& fileName, const QByteArray& bytes);

}  // namespace kx4

/*
 * Writes timestamped traffic lines to an optional file. write does nothing until open has
 * succeeded, so callers log without checking.
 */
#include "SimLog.h"

namespace kx4sim {

bool SimLog::open(const QString& path, QString* error) {
    file_.setFileName(path);
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return true;
    *error = QStringLiteral("cannot write %1: %2").arg(path, file_.errorString());
    return false;
}

void SimLog::write(char mark, const QString& text) {
    if (!file_.isOpen()) return;
    const qint64 ms = clock_->elapsed();
    // Milliseconds become seconds with three zero-padded decimals; 65007 ms gives "65.007".
    const QString line = QStringLiteral("%1.%2 %3 %4\n")
                             .arg(ms / 1000)
                             .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                             .arg(QString(QLatin1Char(mark)), text);
    file_.write(line.toUtf8());
    file_.flush();
}

}  // namespace kx4sim

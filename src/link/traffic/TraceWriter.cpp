/*
 * Opens a trace file, writes a two-line header, then appends each traffic line in the shared text
 * format, flushing after every write so the file stays current.
 */
#include "link/traffic/TraceWriter.h"

#include <QDateTime>

#include "base/ProgramVersion.h"

namespace kx4 {

bool TraceWriter::open(const QString& fileName, QString* error) {
    // Closing first lets a second open switch files; a failed open leaves the file closed, so
    // later writes are ignored.
    file_.close();
    file_.setFileName(fileName);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        if (error) *error = QStringLiteral("%1: %2").arg(fileName, file_.errorString());
        return false;
    }
    writeText(QStringLiteral("# kx4host %1 trace, started %2")
                  .arg(ProgramVersion(), QDateTime::currentDateTime().toString(Qt::ISODate)));
    writeText(TrafficHeader());
    return true;
}

void TraceWriter::write(const TrafficLine& line) {
    if (file_.isOpen()) writeText(FormatTrafficLine(line));
}

void TraceWriter::writeText(const QString& text) {
    file_.write(text.toUtf8() + '\n');
    file_.flush();
}

}  // namespace kx4

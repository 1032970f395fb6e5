#pragma once

#include <QFile>
#include <QObject>

#include "link/traffic/TrafficLine.h"

namespace kx4 {

// Writes the traffic record to a file for a support request, one line per
// line on the wire, in the saved list's format, flushed at once so that
// nothing is lost when the program ends abruptly.
class TraceWriter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Creates (or empties) the file and writes the header. False with the
    // reason when the file cannot be written.
    bool open(const QString& fileName, QString* error);
    bool isOpen() const { return file_.isOpen(); }
    void close() { file_.close(); }

    // Takes one line (connect TrafficTap::recorded here).
    void write(const kx4::TrafficLine& line);

private:
    void writeText(const QString& text);

    QFile file_;
};

}  // namespace kx4

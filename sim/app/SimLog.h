#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace kx4sim {

// The traffic log: one line per event, "<seconds> <mark> <text>", flushed
// at once so that tests and people can follow it live. Marks:
//   <  a line received and handled
//   ~  a line received at another rate than the simulator's, ignored
//   >  a line sent
//   #  a note (start, rate change, fault, hang-up)
class SimLog {
public:
    explicit SimLog(const QElapsedTimer* clock) : clock_(clock) {}

    bool open(const QString& path, QString* error);
    void write(char mark, const QString& text);

private:
    const QElapsedTimer* clock_;
    QFile file_;
};

}  // namespace kx4sim

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace kx4 {

// What the driver of a serial port has counted since the port opened: the
// receive errors of the line. A port that cannot tell them (a
// pseudo-terminal) has no counters.
struct LineCounters {
    quint32 breaks = 0;
    quint32 frames = 0;
    quint32 parities = 0;
    quint32 overruns = 0;        // the receiver lost characters
    quint32 bufferOverruns = 0;  // the driver's receive buffer was full

    bool operator==(const LineCounters&) const = default;
};

// A line error as the error labels show it.
struct LineError {
    QString code;
    int message = 0;
    bool stopsWatch = false;  // polling stops and the link closes

    bool operator==(const LineError&) const = default;
};

// The line errors that counters moving from `before` to `after` report, one
// per kind that counted up: overrun (403), parity (405), then break (401),
// so that the code left showing is the one that stopped the link. Framing
// errors and a full receive buffer are not reported.
QList<LineError> NewLineErrors(const LineCounters& before, const LineCounters& after);

}  // namespace kx4

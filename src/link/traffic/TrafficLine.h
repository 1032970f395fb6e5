#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kx4 {

enum class TrafficDirection { Sent, Received };

// Why a line on the wire never reached the reply handler, or why it stands out.
enum class TrafficMark {
    None,
    Overlong,     // 50 characters or more before its carriage return: discarded
    CutOff,       // its carriage return never came (the 100 ms rule, or a new command)
    Unrequested,  // heard while no request awaited this reply
    Late,         // answers a register request that was given up or already answered: dropped
};

// One line sent or received, as it went over the wire (the terminating
// carriage return left out).
struct TrafficLine {
    qint64 msSinceOpen = 0;
    TrafficDirection direction = TrafficDirection::Sent;
    int baudRate = 0;
    QByteArray bytes;
    TrafficMark mark = TrafficMark::None;
};

// The bytes with every control character written out: "<LF>", "<ESC>",
// "<DEL>", and bytes above 127 as "<xE9>".
QString VisibleText(const QByteArray& bytes);

// "overlong", "cut off", "no request", "late"; empty for an ordinary line.
QString TrafficMarkName(TrafficMark mark);

// A status poll ("POS", "SPD", "IDC X", "INR Y", "ERD X") or its reply.
bool IsStatusPoll(const TrafficLine& line);

// Whether the controller answers this command line ("SPD" alone asks, "SPD 100," sets).
bool AwaitsReply(const QByteArray& command);

// The plain-text form of one line, shared by the saved list and the trace:
// time in ms (right-aligned), ">" sent or "<" received, rate, mark, text.
//   "    1020 >   9600            POS"
//   "    1045 <   9600 cut off    POS 0000"
QString FormatTrafficLine(const TrafficLine& line);

// The first line of a saved list or a trace, saying what the columns are.
QString TrafficHeader();

}  // namespace kx4

/*
 * Turns one wire line into text: control bytes and bytes above 127 become bracketed names, marks
 * become words, and the formatter joins time, direction, rate, mark and text; two predicates sort
 * lines into status polls and commands that await a reply.
 */
#include "link/traffic/TrafficLine.h"

namespace kx4 {

namespace {

// Indexed by the byte value 0 to 31, so each control byte maps straight to its ASCII name.
constexpr const char* kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

constexpr char kDel = 0x7F;

bool isPollAxis(const QByteArray& text) {
    // Only the space and the axis letter are checked here; the caller has already matched the
    // three-letter name.
    return text.size() == 5 && text[3] == ' ' && (text[4] == 'X' || text[4] == 'Y');
}

}  // namespace

QString VisibleText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Read unsigned so bytes above 127 aren't negative; between 32 and 127 only DEL is
        // escaped. Example: 0xE9 becomes "<xE9>".
        if (u < 32)
            text += QLatin1Char('<') + QLatin1String(kControlNames[u]) + QLatin1Char('>');
        else if (c == kDel)
            text += QLatin1String("<DEL>");
        else if (u > 127)
            text += QStringLiteral("<x%1>").arg(QString::number(u, 16).toUpper());
        else
            text += QLatin1Char(c);
    }
    return text;
}

QString TrafficMarkName(TrafficMark mark) {
    switch (mark) {
        case TrafficMark::Overlong:
            return QStringLiteral("overlong");
        case TrafficMark::CutOff:
            return QStringLiteral("cut off");
        case TrafficMark::Unrequested:
            return QStringLiteral("no request");
        case TrafficMark::Late:
            return QStringLiteral("late");
        case TrafficMark::None:
            break;
    }
    return {};
}

bool IsStatusPoll(const TrafficLine& line) {
    const QByteArray name = line.bytes.left(3);
    const bool pollName =
        name == "POS" || name == "SPD" || name == "IDC" || name == "INR" || name == "ERD";
    if (!pollName) return false;
    // Any received line whose first three bytes name a poll counts, since replies carry values
    // after the name.
    if (line.direction == TrafficDirection::Received) return true;
    // Sent: the bare request only; "SPD 100," sets a speed and is no poll.
    if (name == "POS" || name == "SPD") return line.bytes.size() == 3;
    return isPollAxis(line.bytes);
}

bool AwaitsReply(const QByteArray& command) {
    const QByteArray name = command.left(3);
    // SPD asks only when bare; the other listed names ask whatever follows them, so "POS X" and
    // "VER" both await a reply.
    if (name == "SPD") return command.size() == 3;
    for (const char* asking : {"VER", "POS", "IDC", "ERD", "INR", "IXR", "IHR", "IXS", "IHS"}) {
        if (name == asking) return true;
    }
    return false;
}

QString FormatTrafficLine(const TrafficLine& line) {
    const QChar arrow =
        line.direction == TrafficDirection::Sent ? QLatin1Char('>') : QLatin1Char('<');
    // Widths 8 and 6 right-align time and rate; -10 left-aligns the mark so the text always starts
    // in the same column.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(line.msSinceOpen, 8)
        .arg(arrow)
        .arg(line.baudRate, 6)
        .arg(TrafficMarkName(line.mark), -10)
        .arg(VisibleText(line.bytes));
}

QString TrafficHeader() {
    return QStringLiteral(
        "# ms since the link opened, > sent or < received, baud rate, why dropped, text");
}

}  // namespace kx4

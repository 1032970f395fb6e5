/*
 * Parses one console line by trying each verb's shape in turn. A line matching none comes back as
 * Invalid, with the reason in text.
 */
#include "ConsoleCommand.h"

#include <QStringList>

#include "SimModel.h"

namespace kx4sim {

namespace {

ConsoleCommand invalid(const QString& why) {
    ConsoleCommand c;
    c.text = why;
    return c;
}

// Accepts hexadecimal up to max; with a limit of 0xFF, "ff" gives 255 and "100" is refused.
bool parseHex(const QString& text, quint32 max, quint32* out) {
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!ok || v > max) return false;
    *out = v;
    return true;
}

}  // namespace

ConsoleCommand ConsoleCommand::parse(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return invalid(QStringLiteral("empty line"));
    const QString& verb = words[0];
    ConsoleCommand c;

    if (verb == QLatin1String("fault") && words.size() >= 2) {
        c.kind = Kind::Fault;
        // The spec is cut from the trimmed line, not from the simplified words, so any inner
        // spacing after the verb is kept.
        c.text = line.trimmed().mid(verb.size()).trimmed();
        return c;
    }
    if (words.size() == 1) {
        if (verb == QLatin1String("clear")) c.kind = Kind::Clear;
        if (verb == QLatin1String("hangup")) c.kind = Kind::HangUp;
        if (verb == QLatin1String("quit")) c.kind = Kind::Quit;
        if (c.kind != Kind::Invalid) return c;
    }
    // A valid axis with the wrong count or values falls through to the generic message at the end.
    if ((verb == QLatin1String("input") || verb == QLatin1String("error")) && words.size() >= 3) {
        if (words[1] == QLatin1String("X")) {
            c.axis = AxisX;
        } else if (words[1] == QLatin1String("Y")) {
            c.axis = AxisY;
        } else {
            return invalid(QStringLiteral("axis must be X or Y"));
        }
        const bool isInput = verb == QLatin1String("input");
        // input takes exactly one byte. error takes one byte and an optional detail byte, so
        // "error X 4 1F" gives value 4 and detail 0x1F.
        if (isInput && words.size() == 3 && parseHex(words[2], 0xFF, &c.value)) {
            c.kind = Kind::Input;
            return c;
        }
        if (!isInput && words.size() <= 4 && parseHex(words[2], 0xFF, &c.value) &&
            (words.size() == 3 || parseHex(words[3], 0xFF, &c.detail))) {
            c.kind = Kind::Error;
            return c;
        }
    }
    if (verb == QLatin1String("cn3") && words.size() == 2 && parseHex(words[1], 0xFFFF, &c.value)) {
        c.kind = Kind::Connector;
        return c;
    }
    if (verb == QLatin1String("baud") && words.size() == 2) {
        // toUInt gives 0 for a non-number, and the rate check then decides on that value.
        c.value = words[1].toUInt();
        if (isSupportedBaud(int(c.value))) {
            c.kind = Kind::Baud;
            return c;
        }
    }
    return invalid(QStringLiteral("cannot read \"%1\"").arg(line.trimmed()));
}

}  // namespace kx4sim

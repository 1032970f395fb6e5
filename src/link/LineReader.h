#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kx4 {

// Assembles received bytes into reply lines. A line ends at a carriage return;
// line feeds are dropped; a line that reaches 50 characters is discarded up to
// its carriage return. A line that has begun is kept across deliveries.
class LineReader {
public:
    static constexpr int kMaxLineLength = 50;  // a line of this length or more is lost

    // Complete lines found in the bytes, in order (an empty line for a lone CR).
    QStringList feed(const QByteArray& bytes);

    // A line has begun and its carriage return has not arrived yet.
    bool hasPartial() const { return !partial_.isEmpty() || skipping_; }

    // Drops the line that has begun (a cut-off line).
    void clear();

private:
    QByteArray partial_;
    bool skipping_ = false;  // inside an overlong line, waiting for its end
};

}  // namespace kx4

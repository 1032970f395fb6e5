#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>

namespace kx4 {

// Assembles received bytes into reply lines. A line ends at a carriage return;
// line feeds are dropped; a line that reaches 50 characters is discarded up to
// its carriage return. A line that has begun is kept across deliveries.
class LineReader {
public:
    static constexpr int kMaxLineLength = 50;  // a line of this length or more is lost

    // Complete lines found in the bytes, in order (an empty line for a lone CR).
    QStringList feed(const QByteArray& bytes);

    // As feed(), handing each complete line to onLine(const QString&) as it is found.
    template <typename OnLine>
    void feedEach(const QByteArray& bytes, OnLine&& onLine);

    // A line has begun and its carriage return has not arrived yet.
    bool hasPartial() const { return !partial_.isEmpty() || skipping_; }

    // Drops the line that has begun (a cut-off line).
    void clear();

private:
    // Adds the characters of one stretch without a carriage return.
    void take(const char* begin, const char* end);

    QByteArray partial_;
    bool skipping_ = false;  // inside an overlong line, waiting for its end
};

template <typename OnLine>
void LineReader::feedEach(const QByteArray& bytes, OnLine&& onLine) {
    // Whole stretches up to each carriage return, not character by character:
    // a reply is one or two stretches.
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', std::size_t(end - at)));
        take(at, cr ? cr : end);
        if (!cr) return;
        if (!skipping_) onLine(QString::fromLatin1(partial_));
        partial_.resize(0);  // keeps its capacity for the next line
        skipping_ = false;
        at = cr + 1;
    }
}

}  // namespace kx4

/*
 * Collects received bytes into the line being built; feed gathers the complete lines into a list.
 */
#include "link/LineReader.h"

namespace kx4 {

QStringList LineReader::feed(const QByteArray& bytes) {
    QStringList lines;
    feedEach(bytes, [&lines](const QString& line) { lines << line; });
    return lines;
}

void LineReader::take(const char* begin, const char* end) {
    while (!skipping_ && begin < end) {
        const auto* feed =
            static_cast<const char*>(std::memchr(begin, '\n', std::size_t(end - begin)));
        const char* stop = feed ? feed : end;
        partial_.append(begin, stop - begin);
        // Once 50 characters gather, the line is dropped and the rest up to its carriage return is
        // ignored, so feedEach reports nothing for it.
        if (partial_.size() >= kMaxLineLength) {
            partial_.resize(0);
            skipping_ = true;
        }
        begin = feed ? feed + 1 : end;
    }
}

void LineReader::clear() {
    partial_.resize(0);
    skipping_ = false;
}

}  // namespace kx4

#include "link/LineReader.h"

namespace kx4 {

QStringList LineReader::feed(const QByteArray& bytes) {
    QStringList lines;
    for (const char c : bytes) {
        if (c == '\r') {
            if (!skipping_) lines << QString::fromLatin1(partial_);
            partial_.clear();
            skipping_ = false;
        } else if (c == '\n') {
            continue;
        } else if (!skipping_) {
            partial_.append(c);
            if (partial_.size() >= kMaxLineLength) {
                partial_.clear();
                skipping_ = true;
            }
        }
    }
    return lines;
}

void LineReader::clear() {
    partial_.clear();
    skipping_ = false;
}

}  // namespace kx4

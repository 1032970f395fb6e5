#include "link/traffic/TrafficTap.h"

#include "link/LineReader.h"

namespace kx4 {

TrafficTap::TrafficTap(QObject* parent) : TrafficTap(Clock{}, parent) {}

TrafficTap::TrafficTap(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    ownClock_.start();
    if (!clock_) clock_ = [this] { return ownClock_.elapsed(); };
}

void TrafficTap::portOpened(int baudRate) {
    baudRate_ = baudRate;
    if (clockRunning_) return;
    clockRunning_ = true;
    openedAt_ = clock_();
}

void TrafficTap::linkClosed() {
    partialDropped();
    clockRunning_ = false;
    awaited_.clear();
}

void TrafficTap::sent(const QByteArray& line) {
    const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
    // A reply belongs to the command sent last.
    awaited_ = AwaitsReply(text) ? text.left(3) : QByteArray();
    emitLine(TrafficDirection::Sent, text, TrafficMark::None);
}

void TrafficTap::received(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (c != '\r') {
            if (c != '\n') ++partialLength_;
            if (partial_.size() < kMaxKeptBytes) partial_.append(c);
            continue;
        }
        TrafficMark mark = TrafficMark::None;
        if (isOverlong()) {
            mark = TrafficMark::Overlong;
        } else if (!awaited_.isEmpty() &&
                   QByteArray(partial_).replace('\n', "").left(3) == awaited_) {
            awaited_.clear();
        } else {
            mark = TrafficMark::Unrequested;
        }
        emitLine(TrafficDirection::Received, partial_, mark);
        partial_.clear();
        partialLength_ = 0;
    }
}

void TrafficTap::partialDropped() {
    // Line feeds alone are no begun line; the link drops them too.
    if (partialLength_ > 0)
        emitLine(TrafficDirection::Received, partial_,
                 isOverlong() ? TrafficMark::Overlong : TrafficMark::CutOff);
    partial_.clear();
    partialLength_ = 0;
}

bool TrafficTap::isOverlong() const {
    return partialLength_ >= LineReader::kMaxLineLength;
}

void TrafficTap::emitLine(TrafficDirection direction, const QByteArray& bytes, TrafficMark mark) {
    TrafficLine line;
    line.msSinceOpen = clockRunning_ ? clock_() - openedAt_ : 0;
    line.direction = direction;
    line.baudRate = baudRate_;
    line.bytes = bytes;
    line.mark = mark;
    emit recorded(line);
}

}  // namespace kx4

/*
 * Frames sent and received bytes into lines and emits one TrafficLine per line, timed from the
 * first port opening. A sent command sets which reply is awaited; each received line is matched
 * against it, or against a ring of the last eight register commands, and otherwise marked
 * unrequested or late. Received text builds up until a CR, a drop or the link closing.
 */
#include "link/traffic/TrafficTap.h"

#include <algorithm>
#include <cstring>

#include "link/LineReader.h"

namespace kx4 {

namespace {

std::optional<RegisterAddress> registerAddressOf(const QByteArray& line) {
    // Register lines begin "IX" or "IH"; polls are passed without a conversion.
    if (!line.startsWith("IX") && !line.startsWith("IH")) return std::nullopt;
    return RegisterAddressOf(QString::fromLatin1(line));
}

}  // namespace

TrafficTap::TrafficTap(QObject* parent) : TrafficTap(Clock{}, parent) {}

TrafficTap::TrafficTap(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    ownClock_.start();
    // Without a given clock the tap uses its own timer, started at construction; only differences
    // from openedAt_ are reported.
    if (!clock_) clock_ = [this] { return ownClock_.elapsed(); };
}

void TrafficTap::portOpened(int baudRate) {
    baudRate_ = baudRate;
    // A reopening at a new rate updates the rate but keeps the start time.
    if (clockRunning_) return;
    clockRunning_ = true;
    openedAt_ = clock_();
}

void TrafficTap::linkClosed() {
    partialDropped();
    clockRunning_ = false;
    awaited_.clear();
    awaitedRegister_.reset();
    recentRegisters_ = {};
}

void TrafficTap::sent(const QByteArray& line) {
    // A new command replaces any unanswered expectation; a register command also enters the
    // eight-entry ring, overwriting the oldest.
    const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
    // A reply belongs to the command sent last.
    awaited_ = AwaitsReply(text) ? text.left(3) : QByteArray();
    awaitedRegister_ = registerAddressOf(text);
    if (awaitedRegister_) {
        recentRegisters_[recentNext_] = *awaitedRegister_;
        recentNext_ = (recentNext_ + 1) % recentRegisters_.size();
    }
    emitLine(TrafficDirection::Sent, text, TrafficMark::None);
}

void TrafficTap::received(const QByteArray& bytes) {
    // Whole stretches up to each carriage return, not character by character.
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', std::size_t(end - at)));
        const char* stop = cr ? cr : end;
        const QByteArrayView stretch(at, stop - at);
        // Every non-LF byte is counted but at most kMaxKeptBytes are kept, so a runaway line is
        // judged by its true length. Example: 2000 bytes without CR keep 1024 and count 2000.
        partialLength_ += int(stretch.size() - stretch.count('\n'));
        const qsizetype room = kMaxKeptBytes - partial_.size();
        if (room > 0) partial_.append(stretch.first(qMin(room, stretch.size())));
        if (!cr) return;
        emitLine(TrafficDirection::Received, partial_,
                 isOverlong() ? TrafficMark::Overlong : markOf(partial_));
        partial_.clear();
        partialLength_ = 0;
        at = cr + 1;
    }
}

TrafficMark TrafficTap::markOf(const QByteArray& reply) {
    // Line feeds are removed before matching, so they never spoil the name or address compared.
    const QByteArray text = reply.contains('\n') ? QByteArray(reply).replace('\n', "") : reply;
    if (const auto address = registerAddressOf(text)) {
        // A register reply belongs to its own register command only.
        if (awaitedRegister_ && *address == *awaitedRegister_) {
            awaited_.clear();
            awaitedRegister_.reset();
            return TrafficMark::None;
        }
        // A register reply that doesn't match the current request is late if its address is in the
        // ring, else unrequested.
        return sentRecently(*address) ? TrafficMark::Late : TrafficMark::Unrequested;
    }
    // Other replies match by their first three bytes, and only while no register request is
    // awaited.
    if (!awaited_.isEmpty() && !awaitedRegister_ &&
        QByteArrayView(text).first(qMin<qsizetype>(3, text.size())) == awaited_) {
        awaited_.clear();
        return TrafficMark::None;
    }
    return TrafficMark::Unrequested;
}

bool TrafficTap::sentRecently(const RegisterAddress& address) const {
    return std::find(recentRegisters_.begin(), recentRegisters_.end(), address) !=
           recentRegisters_.end();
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
    // Lines before the first opening or after a close carry time 0.
    line.msSinceOpen = clockRunning_ ? clock_() - openedAt_ : 0;
    line.direction = direction;
    line.baudRate = baudRate_;
    line.bytes = bytes;
    line.mark = mark;
    emit recorded(line);
}

}  // namespace kx4

/*
 * Puts serial-line timing between the pty and the simulator. Received bytes are cut into CR-ended
 * lines, each stamped with the time its last character would arrive. send turns reply pieces into
 * timed chunks, one character at a time while wire timing is on, and out-of-turn replies go into
 * their own queue ordered by due time. runDue releases every entry whose time has come and then
 * calls schedule, which arms the single-shot timer for the earliest remaining entry. Each
 * direction keeps a busy-until time, so new bytes queue behind those still on the wire.
 */
#include "SerialWire.h"

#include <QTimer>
#include <algorithm>

#include "PtyPort.h"

namespace kx4sim {

namespace {

// Far longer than any command; a line without CR beyond this is noise.
constexpr int MaxLineLength = 256;

}  // namespace

SerialWire::SerialWire(PtyPort* port, const QElapsedTimer* clock, QObject* parent)
    : QObject(parent), port_(port), clock_(clock), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &SerialWire::runDue);
    connect(port_, &PtyPort::received, this, &SerialWire::onReceived);
}

// At 9600 baud a character takes 10 * 1000000 / 9600 = 1041 µs; with wire timing off it is 0 and
// everything is due at once. max keeps a baud of 0 from dividing by zero.
qint64 SerialWire::charUs() const {
    // One start bit, eight data bits, one stop bit.
    return wireTiming_ ? 10LL * 1000000LL / std::max(1, baud_) : 0;
}

void SerialWire::onReceived(const QByteArray& bytes) {
    // Starting from the end of the previous reception keeps bytes that arrive together spaced as
    // on a real line.
    qint64 at = std::max(nowUs(), rxBusyUntilUs_);
    for (char c : bytes) {
        at += charUs();
        // An LF is dropped from the line but still costs one character time.
        if (c == '\n') continue;
        if (c != '\r') {
            // Characters past MaxLineLength are dropped, but the line still ends at the next CR.
            if (partial_.size() < MaxLineLength) partial_ += c;
            continue;
        }
        incoming_.push_back({at, partial_, true});
        partial_.clear();
    }
    rxBusyUntilUs_ = at;
    runDue();
}

void SerialWire::send(const std::vector<FaultPlan::Piece>& pieces) {
    if (!pieces.empty() && pieces.front().outOfTurn) {
        QByteArray line;
        for (const FaultPlan::Piece& piece : pieces) line += piece.bytes;
        // An out-of-turn reply goes out whole after the first piece's delay, without per-character
        // timing and without waiting on txBusyUntilUs_.
        const Timed late{nowUs() + qint64(pieces.front().delayMs) * 1000, line, true};
        // upper_bound keeps replies with equal due times in the order they were sent.
        const auto after =
            std::upper_bound(outOfTurn_.begin(), outOfTurn_.end(), late,
                             [](const Timed& a, const Timed& b) { return a.dueUs < b.dueUs; });
        outOfTurn_.insert(after, late);
        runDue();
        return;
    }
    qint64 at = std::max(nowUs(), txBusyUntilUs_);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FaultPlan::Piece& piece = pieces[i];
        at += qint64(piece.delayMs) * 1000;
        const bool last = i + 1 == pieces.size();
        if (charUs() == 0) {
            outgoing_.push_back({at, piece.bytes, last});
            continue;
        }
        // Each character appears once it has been fully clocked out.
        for (int k = 0; k < piece.bytes.size(); ++k) {
            at += charUs();
            outgoing_.push_back({at, piece.bytes.mid(k, 1), last && k + 1 == piece.bytes.size()});
        }
    }
    txBusyUntilUs_ = at;
    runDue();
}

void SerialWire::runDue() {
    const qint64 now = nowUs();
    while (!incoming_.empty() && incoming_.front().dueUs <= now) {
        const QByteArray line = incoming_.front().bytes;
        incoming_.pop_front();
        emit lineReceived(line);
    }
    while (!outgoing_.empty() && outgoing_.front().dueUs <= now) {
        const Timed out = outgoing_.front();
        outgoing_.pop_front();
        port_->write(out.bytes);
        sentLine_ += out.bytes;
        if (out.endsLine) {
            // lineSent reports the line without its trailing CR; the port has already received the
            // CR.
            sentLine_.chop(sentLine_.endsWith('\r') ? 1 : 0);
            emit lineSent(sentLine_);
            sentLine_.clear();
        }
    }
    // A late reply never cuts into a line that is on its way.
    while (!outOfTurn_.empty() && outOfTurn_.front().dueUs <= now && sentLine_.isEmpty()) {
        const Timed late = outOfTurn_.front();
        outOfTurn_.pop_front();
        port_->write(late.bytes);
        QByteArray text = late.bytes;
        text.chop(text.endsWith('\r') ? 1 : 0);
        emit lineSent(text);
    }
    schedule();
}

void SerialWire::schedule() {
    qint64 next = -1;
    if (!incoming_.empty()) next = incoming_.front().dueUs;
    if (!outgoing_.empty() && (next < 0 || outgoing_.front().dueUs < next)) {
        next = outgoing_.front().dueUs;
    }
    // While a line is on its way the late reply waits for that line's end.
    if (!outOfTurn_.empty() && sentLine_.isEmpty() &&
        (next < 0 || outOfTurn_.front().dueUs < next)) {
        next = outOfTurn_.front().dueUs;
    }
    if (next < 0) return;
    const qint64 waitUs = std::max<qint64>(0, next - nowUs());
    // Rounds up to whole milliseconds, so 1500 µs waits 2 ms and the timer never fires before the
    // entry is due; an entry already due gives 0.
    timer_->start(int((waitUs + 999) / 1000));
}

}  // namespace kx4sim

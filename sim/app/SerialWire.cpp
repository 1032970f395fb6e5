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

qint64 SerialWire::charUs() const {
    // One start bit, eight data bits, one stop bit.
    return wireTiming_ ? 10LL * 1000000LL / std::max(1, baud_) : 0;
}

void SerialWire::onReceived(const QByteArray& bytes) {
    qint64 at = std::max(nowUs(), rxBusyUntilUs_);
    for (char c : bytes) {
        at += charUs();
        if (c == '\n') continue;
        if (c != '\r') {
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
            sentLine_.chop(sentLine_.endsWith('\r') ? 1 : 0);
            emit lineSent(sentLine_);
            sentLine_.clear();
        }
    }
    schedule();
}

void SerialWire::schedule() {
    qint64 next = -1;
    if (!incoming_.empty()) next = incoming_.front().dueUs;
    if (!outgoing_.empty() && (next < 0 || outgoing_.front().dueUs < next)) {
        next = outgoing_.front().dueUs;
    }
    if (next < 0) return;
    const qint64 waitUs = std::max<qint64>(0, next - nowUs());
    timer_->start(int((waitUs + 999) / 1000));
}

}  // namespace kx4sim

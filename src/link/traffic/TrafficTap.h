#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "link/RegisterAddress.h"
#include "link/traffic/TrafficLine.h"

namespace kx4 {

// Where the link tells what goes over the wire. It frames the received bytes
// as the link does (a line ends at CR, 50 characters or more are discarded),
// keeps the text of lines the link drops, and notes which replies came at no
// request and which register replies came late (after their request gave up
// or was answered). Every line becomes one recorded() signal.
class TrafficTap : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds; tests pass their own.
    using Clock = std::function<qint64()>;

    explicit TrafficTap(QObject* parent = nullptr);
    explicit TrafficTap(Clock clock, QObject* parent = nullptr);

    // The port opened at this rate. The first opening after linkClosed()
    // (or ever) starts the clock; the reopenings of a probe keep it running.
    void portOpened(int baudRate);
    // The link went down (CloseLink).
    void linkClosed();
    // Bytes written to the port: one command line, its CR included or not.
    void sent(const QByteArray& line);
    // Bytes read from the port, in any chunking.
    void received(const QByteArray& bytes);
    // The line that has begun is thrown away (no CR within 100 ms, or the
    // buffers were discarded for a new command).
    void partialDropped();

    // Bytes kept of a runaway line without CR; the rest is counted, not kept.
    static constexpr int kMaxKeptBytes = 1024;

signals:
    void recorded(const kx4::TrafficLine& line);

private:
    void emitLine(TrafficDirection direction, const QByteArray& bytes, TrafficMark mark);
    bool isOverlong() const;
    TrafficMark markOf(const QByteArray& reply);
    bool sentRecently(const RegisterAddress& address) const;

    Clock clock_;
    QElapsedTimer ownClock_;
    qint64 openedAt_ = 0;
    bool clockRunning_ = false;
    int baudRate_ = 0;
    QByteArray partial_;
    int partialLength_ = 0;  // characters of the partial line, line feeds not counted
    QByteArray awaited_;     // name of the reply the last command asked for
    std::optional<RegisterAddress> awaitedRegister_;  // of the last register command, unanswered
    // The register commands sent last: a reply to one of them that nobody
    // awaits any more is late.
    std::array<RegisterAddress, 8> recentRegisters_{};
    std::size_t recentNext_ = 0;
};

}  // namespace kx4

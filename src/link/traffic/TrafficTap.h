#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "link/traffic/TrafficLine.h"

namespace kx4 {

// Where the link tells what goes over the wire. It frames the received bytes
// as the link does (a line ends at CR, 50 characters or more are discarded),
// keeps the text of lines the link drops, and notes which replies came at no
// request. Every line becomes one recorded() signal.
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

    Clock clock_;
    QElapsedTimer ownClock_;
    qint64 openedAt_ = 0;
    bool clockRunning_ = false;
    int baudRate_ = 0;
    QByteArray partial_;
    int partialLength_ = 0;  // characters of the partial line, line feeds not counted
    QByteArray awaited_;     // name of the reply the last command asked for
};

}  // namespace kx4

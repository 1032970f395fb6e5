#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <vector>

#include "FaultPlan.h"

class QTimer;

namespace kx4sim {

class PtyPort;

// The wire between host and controller: cuts received bytes into CR-ended
// lines and writes replies. With wire timing on, every character takes ten
// bit-times of the line rate in either direction, so a line is handled only
// once its last character would have arrived and a reply appears at the
// pace a real serial line allows.
class SerialWire : public QObject {
    Q_OBJECT
public:
    SerialWire(PtyPort* port, const QElapsedTimer* clock, QObject* parent);

    void setWireTiming(bool on) { wireTiming_ = on; }
    void setBaud(int baud) { baud_ = baud; }

    // Queues the pieces of one reply behind whatever is still being sent; a
    // reply out of turn goes out whole at its own time, between two lines.
    void send(const std::vector<FaultPlan::Piece>& pieces);

signals:
    void lineReceived(const QByteArray& line);
    // The last piece of a reply line has been written.
    void lineSent(const QByteArray& line);

private:
    struct Timed {
        qint64 dueUs;
        QByteArray bytes;
        bool endsLine;
    };

    void onReceived(const QByteArray& bytes);
    qint64 nowUs() const { return clock_->nsecsElapsed() / 1000; }
    qint64 charUs() const;
    void schedule();
    void runDue();

    PtyPort* port_;
    const QElapsedTimer* clock_;
    QTimer* timer_;
    bool wireTiming_ = false;
    int baud_ = 9600;

    QByteArray partial_;  // received characters of an unfinished line
    qint64 rxBusyUntilUs_ = 0;
    qint64 txBusyUntilUs_ = 0;
    std::deque<Timed> incoming_;
    std::deque<Timed> outgoing_;
    std::deque<Timed> outOfTurn_;  // by due time
    QByteArray sentLine_;
};

}  // namespace kx4sim

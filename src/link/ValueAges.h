#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "link/traffic/TrafficLine.h"

namespace kx4 {

// The displays that status polls keep up to date.
enum class AgedDisplay { Positions, Speeds, Lamps };

// How old the values on the status displays are. A display is live while
// its polls are answered; it turns stale when one of its polls goes out
// again with the last one unanswered, or when the link goes down, and live
// at the next good reply. Only displays that once had a value turn stale.
// It follows the lines on the wire, so it needs no timer of its own.
class ValueAges : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds; tests pass their own.
    using Clock = std::function<qint64()>;

    explicit ValueAges(Clock clock = {}, QObject* parent = nullptr);

    // A line sent or heard on the link (status polls and their replies count).
    void lineRecorded(const kx4::TrafficLine& line);
    // The link went down: every display that has a value is stale.
    void linkLost();

    bool isStale(AgedDisplay display) const;
    // Milliseconds since the display's oldest poll last got a good reply;
    // 0 while it is live.
    qint64 ageMs(AgedDisplay display) const;

    static constexpr int kDisplays = 3;

signals:
    void staleChanged(kx4::AgedDisplay display, bool stale);

private:
    // One per poll command: POS, SPD, INR, ERD.
    struct Poll {
        bool awaited = false;
        bool answeredOnce = false;
        bool stale = false;
        qint64 answeredMs = 0;
    };
    static constexpr int kPolls = 4;
    static int pollOf(const QByteArray& name);
    static AgedDisplay displayOf(int poll);
    void setStale(int poll, bool stale);

    Clock clock_;
    std::array<Poll, kPolls> polls_{};
};

}  // namespace kx4

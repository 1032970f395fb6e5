/*
 * Works out, from status poll traffic alone, which status displays show values whose latest poll
 * went unanswered. lineRecorded matches each sent POS, SPD, INR or ERD poll with its reply in a
 * per-poll record. setStale changes one record and emits staleChanged only when the display's
 * combined state flips. This matters because INR and ERD both feed the lamps. The clock, either
 * supplied or a started timer, stamps each good reply for ageMs.
 */
#include "link/ValueAges.h"

#include <QElapsedTimer>
#include <memory>

namespace kx4 {

ValueAges::ValueAges(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    // Without a supplied clock, the lambda captures a shared, already started timer, so every copy
    // of clock_ measures from the same start.
    if (!clock_) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clock_ = [started] { return started->elapsed(); };
    }
}

int ValueAges::pollOf(const QByteArray& name) {
    if (name == "POS") return 0;
    if (name == "SPD") return 1;
    if (name == "INR") return 2;
    if (name == "ERD") return 3;
    return -1;
}

AgedDisplay ValueAges::displayOf(int poll) {
    if (poll == 0) return AgedDisplay::Positions;
    if (poll == 1) return AgedDisplay::Speeds;
    return AgedDisplay::Lamps;  // the input status and the error code
}

void ValueAges::lineRecorded(const TrafficLine& line) {
    if (!IsStatusPoll(line)) return;
    const int poll = pollOf(line.bytes.left(3));
    if (poll < 0) return;
    Poll& p = polls_[poll];
    if (line.direction == TrafficDirection::Sent) {
        // The same poll again while the last one still waits: that one was given up.
        if (p.awaited && p.answeredOnce) setStale(poll, true);
        p.awaited = true;
        return;
    }
    if (line.mark != TrafficMark::None) return;  // dropped by the link: no value came
    p.awaited = false;
    p.answeredOnce = true;
    p.answeredMs = clock_();
    setStale(poll, false);
}

void ValueAges::linkLost() {
    for (int poll = 0; poll < kPolls; ++poll) {
        polls_[poll].awaited = false;
        if (polls_[poll].answeredOnce) setStale(poll, true);
    }
}

void ValueAges::setStale(int poll, bool stale) {
    const AgedDisplay display = displayOf(poll);
    const bool before = isStale(display);
    polls_[poll].stale = stale;
    // The new state is passed as !before. Example: INR is stale and ERD is live; ERD then turning
    // stale leaves Lamps stale, so nothing is emitted.
    if (isStale(display) != before) emit staleChanged(display, !before);
}

bool ValueAges::isStale(AgedDisplay display) const {
    for (int poll = 0; poll < kPolls; ++poll)
        if (displayOf(poll) == display && polls_[poll].stale) return true;
    return false;
}

qint64 ValueAges::ageMs(AgedDisplay display) const {
    qint64 oldest = -1;
    for (int poll = 0; poll < kPolls; ++poll) {
        const Poll& p = polls_[poll];
        // Only stale polls count. For Lamps, the older of the INR and ERD reply times sets the
        // age.
        if (displayOf(poll) != display || !p.stale) continue;
        if (oldest < 0 || p.answeredMs < oldest) oldest = p.answeredMs;
    }
    return oldest < 0 ? 0 : clock_() - oldest;
}

}  // namespace kx4

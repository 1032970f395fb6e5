#pragma once

#include <QtGlobal>

namespace kx4 {

// How often a changing display may tell assistive tools about its change.
// Every announcement is a message to every listener of the accessibility bus,
// and a moving axis changes its position display on every poll: a screen
// reader needs the value when asked and a change now and then. A change is
// announced at once when the last announcement is at least `gap` old;
// otherwise once when the gap is over, with what is shown then.
class AccessiblePacing {
public:
    static constexpr qint64 kDefaultGapMs = 500;

    explicit AccessiblePacing(qint64 gapMs = kDefaultGapMs) : gapMs_(gapMs) {}

    // Milliseconds to wait, from `nowMs`, before a change may be announced:
    // 0 means now.
    qint64 waitBeforeAnnouncing(qint64 nowMs) const;
    void announced(qint64 nowMs) { lastMs_ = nowMs; }

private:
    qint64 gapMs_;
    qint64 lastMs_ = -1;
};

}  // namespace kx4

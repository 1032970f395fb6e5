#pragma once

#include <QList>
#include <array>
#include <cstddef>
#include <memory>

namespace kx4 {

// One poll of one axis: when it came (seconds of the recording), where the
// axis stood and how fast it went.
struct TrendSample {
    double time = 0;
    double position = 0;
    double speed = 0;
};

// A stretch of time in which an axis ran; while it still runs `open` is set
// and `runs()` gives the newest time seen as its end.
struct TrendRun {
    double from = 0;
    double to = 0;
    bool open = false;
};

// The last ten minutes of positions, speeds and run states of both axes, in
// rings of fixed size: all memory is taken once, a sample costs no allocation.
// What is older than the span, or pushed out by a full ring, is dropped.
class TrendBuffer {
public:
    static constexpr int kAxes = 2;
    static constexpr double kSpanSeconds = 600;
    static constexpr int kPollsPerSecond = 32;
    static constexpr int kCapacity = int(kSpanSeconds) * kPollsPerSecond;
    static constexpr int kRunCapacity = 1024;

    TrendBuffer();

    // A position reply: a new sample that carries the axis's latest speed.
    void addPosition(int axis, double time, double position);
    // A speed reply: it belongs to the newest sample of the axis.
    void setSpeed(int axis, double speed);
    // The run lamp of an axis went on or off.
    void setRunning(int axis, double time, bool running);
    void clear();

    int count(int axis) const { return axes_[axis].count; }
    // 0 is the oldest sample kept.
    const TrendSample& sample(int axis, int index) const {
        const Axis& a = axes_[axis];
        return a.samples[(a.head + index) % kCapacity];
    }
    // The first sample at or after `time` (count() when none).
    int indexAtOrAfter(int axis, double time) const;
    double newestTime() const { return newest_; }
    bool running(int axis) const { return axes_[axis].running; }
    // The run stretches of an axis that reach into the span, oldest first.
    QList<TrendRun> runs(int axis) const;

    // The memory the buffer holds, fixed from construction.
    static constexpr std::size_t memoryBytes() {
        return sizeof(TrendBuffer) +
               kAxes * (sizeof(TrendSample) * kCapacity + sizeof(TrendRun) * kRunCapacity);
    }

private:
    struct Axis {
        std::unique_ptr<TrendSample[]> samples;
        int head = 0;  // the oldest
        int count = 0;
        std::unique_ptr<TrendRun[]> runs;
        int runHead = 0;
        int runCount = 0;
        bool running = false;
        double speed = 0;
    };
    void dropOld(Axis& axis);
    static TrendRun& run(const Axis& axis, int index);

    std::array<Axis, kAxes> axes_;
    double newest_ = 0;
};

}  // namespace kx4

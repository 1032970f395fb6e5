#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <deque>

namespace kx4 {

// Lines of many more points than pixels cost painting time without adding
// anything to the picture. These fold points, given in widget coordinates,
// into what the pixels can show.

// A line with rising x as one upright stroke per pixel column, from the
// lowest to the highest point of the column. Each stroke also reaches the
// last point of the column before, so the line stays joined; where columns
// are skipped, a slanted stroke joins them.
class ColumnThinner {
public:
    void add(QPointF p) {
        // Far outside any screen (a point long before a zoomed view) stays a
        // column number.
        const int c = int(std::floor(std::clamp(p.x(), -1e9, 1e9)));
        if (started_ && c == column_) {
            low_ = std::min(low_, p.y());
            high_ = std::max(high_, p.y());
            last_ = p.y();
            return;
        }
        if (started_) {
            flush();
            if (c > column_ + 1) strokes_.append(QLineF(column_, last_, c, p.y()));
        }
        low_ = high_ = started_ && c == column_ + 1 ? last_ : p.y();
        low_ = std::min(low_, p.y());
        high_ = std::max(high_, p.y());
        column_ = c;
        last_ = p.y();
        started_ = true;
    }
    // The strokes of every column added so far.
    QList<QLineF> strokes() {
        if (started_) flush();
        started_ = false;
        return std::move(strokes_);
    }

private:
    void flush() { strokes_.append(QLineF(column_, low_, column_, high_)); }

    QList<QLineF> strokes_;
    bool started_ = false;
    int column_ = 0;
    double low_ = 0, high_ = 0, last_ = 0;
};

// The first, lowest, highest and last y of the points in each stretch of x
// one `width` wide (bin k holds [k * width, (k + 1) * width)), of a line in
// rising x that only grows at its end and loses points at its start. Kept
// between repaints, so only new points are folded in. The first and the last
// bin are folded again on every update: the start of the line may have lost
// points, and its newest point may have been changed.
class BinnedLine {
public:
    struct Bin {
        qint64 index = 0;
        double first = 0, low = 0, high = 0, last = 0;
    };

    // Brings the bins up to the points [first, last]; `at(i)` gives point i.
    template <typename PointAt>
    void update(double width, int first, int last, PointAt at) {
        if (last < first) {
            clear();
            return;
        }
        const auto binOf = [width](double x) { return qint64(std::floor(x / width)); };
        const qint64 firstBin = binOf(at(first).x());
        const qint64 lastBin = binOf(at(last).x());
        if (width != width_ ||
            (!bins_.empty() && (bins_.front().index > firstBin || bins_.back().index > lastBin ||
                                at(last).x() < lastX_)))
            clear();
        width_ = width;
        while (!bins_.empty() && bins_.front().index < firstBin) bins_.pop_front();
        // Fold the newest bin again, and then what came after it.
        int from = first;
        if (!bins_.empty()) {
            const double start = bins_.back().index * width;
            bins_.pop_back();
            int low = first, high = last + 1;
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (at(middle).x() < start)
                    low = middle + 1;
                else
                    high = middle;
            }
            from = low;
        }
        // And the oldest bin: its earliest points may be gone.
        if (!bins_.empty()) {
            bins_.pop_front();
            std::deque<Bin> front;
            for (int i = first; i < from && binOf(at(i).x()) == firstBin; ++i)
                fold(front, firstBin, at(i).y());
            if (!front.empty()) bins_.push_front(front.front());
        }
        for (int i = from; i <= last; ++i) {
            const QPointF p = at(i);
            fold(bins_, binOf(p.x()), p.y());
        }
        lastX_ = at(last).x();
    }
    void clear() {
        bins_.clear();
        width_ = 0;
    }
    const std::deque<Bin>& bins() const { return bins_; }
    double width() const { return width_; }

private:
    static void fold(std::deque<Bin>& bins, qint64 index, double y) {
        if (!bins.empty() && bins.back().index == index) {
            Bin& bin = bins.back();
            bin.low = std::min(bin.low, y);
            bin.high = std::max(bin.high, y);
            bin.last = y;
            return;
        }
        bins.push_back({index, y, y, y, y});
    }

    std::deque<Bin> bins_;
    double width_ = 0;
    double lastX_ = 0;
};

// Upright stretches within single pixel columns, given in rising columns,
// merged into one stroke per column.
class ColumnSpans {
public:
    void add(int column, double y1, double y2) {
        const double low = std::min(y1, y2), high = std::max(y1, y2);
        if (!strokes_.isEmpty() && strokes_.last().x1() == column) {
            QLineF& last = strokes_.last();
            last.setLine(column, std::min(last.y1(), low), column, std::max(last.y2(), high));
            return;
        }
        strokes_.append(QLineF(column, low, column, high));
    }
    const QList<QLineF>& strokes() const { return strokes_; }

private:
    QList<QLineF> strokes_;
};

// Whether a segment between the same pixels was kept before, in either
// direction: a path that goes back and forth over itself is drawn once.
class SegmentSeen {
public:
    bool seen(QPointF a, QPointF b) {
        quint64 ka = key(a), kb = key(b);
        if (ka > kb) std::swap(ka, kb);
        const quint64 both = (ka << 32) | kb;
        if (keys_.contains(both)) return true;
        keys_.insert(both);
        return false;
    }

private:
    static quint64 key(QPointF p) {
        const auto clamp16 = [](double v) {
            return quint64(quint16(qint16(std::clamp(std::round(v), -32768.0, 32767.0))));
        };
        return (clamp16(p.x()) << 16) | clamp16(p.y());
    }
    QSet<quint64> keys_;
};

// A path in any direction as runs of points: a point closer than a pixel to
// the last one kept is left out, and so is a segment that retraces one
// already kept. The last point is always kept, so the path ends where it ends.
class PathThinner {
public:
    void add(QPointF p, bool last) {
        if (!hasLast_) {
            start(p);
            return;
        }
        const QPointF d = p - last_;
        if (!last && d.x() * d.x() + d.y() * d.y() < 1.0) return;
        if (seen_.seen(last_, p)) {
            close();
            start(p);
            return;
        }
        run_ << p;
        last_ = p;
    }
    QList<QPolygonF> runs() {
        close();
        hasLast_ = false;
        return std::move(runs_);
    }

private:
    void start(QPointF p) {
        run_ = {p};
        last_ = p;
        hasLast_ = true;
    }
    void close() {
        if (run_.size() >= 2) runs_.append(run_);
        run_.clear();
    }

    SegmentSeen seen_;
    QList<QPolygonF> runs_;
    QPolygonF run_;
    QPointF last_;
    bool hasLast_ = false;
};

}  // namespace kx4

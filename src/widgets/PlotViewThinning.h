#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSet>
#include <algorithm>
#include <cmath>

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
        const int c = int(std::floor(p.x()));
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

#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace kx4 {

// What a PlotView draws: lines of points, each point with an optional tag
// (the segment that ends at a point carries its tag), shaded stretches of x
// and marks. The view reads the data through this interface, so a ring
// buffer can be drawn without copying it.
class PlotData {
public:
    virtual ~PlotData() = default;
    virtual int seriesCount() const = 0;
    virtual QString seriesName(int series) const = 0;
    virtual int pointCount(int series) const = 0;
    virtual QPointF point(int series, int index) const = 0;
    // The tag of the segment ending at the point; -1 for none.
    virtual int tag(int /*series*/, int /*index*/) const { return -1; }
    // Whether every series has its points in rising x (time), which lets the
    // view find the visible stretch by halving and thin it per pixel column.
    virtual bool sortedByX() const { return true; }
    // Whether points are only ever added at the end and dropped from the
    // start (a ring of samples), so the view may keep what it worked out of
    // the earlier points between repaints.
    virtual bool onlyAppends() const { return false; }
};

// A shaded stretch of x, with what it stands for.
struct PlotBand {
    double from = 0;
    double to = 0;
    QString label;
};

// A mark at a point, with a short text and a longer one for the tooltip.
struct PlotMark {
    QPointF at;
    QString text;
    QString tooltip;
};

// A plain set of series held in lists.
struct PlotLine {
    QString name;
    QList<QPointF> points;
    QList<int> tags;  // empty, or one per point
};

class PlotLines : public PlotData {
public:
    QList<PlotLine> lines;
    bool rising = true;

    int seriesCount() const override { return int(lines.size()); }
    QString seriesName(int series) const override { return lines[series].name; }
    int pointCount(int series) const override { return int(lines[series].points.size()); }
    QPointF point(int series, int index) const override { return lines[series].points[index]; }
    int tag(int series, int index) const override {
        const QList<int>& tags = lines[series].tags;
        return index < tags.size() ? tags[index] : -1;
    }
    bool sortedByX() const override { return rising; }
};

}  // namespace kx4

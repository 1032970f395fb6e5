#pragma once

#include "operation/TrendBuffer.h"
#include "widgets/PlotData.h"

namespace kx4 {

// One quantity of the trend (positions or speeds) of both axes as plot lines,
// read straight from the rings. It shows the samples up to the time of the
// last refresh, so a paused plot stays as it was while the rings fill on.
class TrendPlotData : public PlotData {
public:
    enum class Quantity { Position, Speed };

    TrendPlotData(const TrendBuffer& buffer, Quantity quantity)
        : buffer_(buffer), quantity_(quantity) {}

    void showUntil(double time) { until_ = time; }
    double shownUntil() const { return until_; }

    int seriesCount() const override { return TrendBuffer::kAxes; }
    QString seriesName(int series) const override {
        return series == 0 ? QStringLiteral("X") : QStringLiteral("Y");
    }
    int pointCount(int series) const override {
        int low = 0, high = buffer_.count(series);
        while (low < high) {
            const int middle = (low + high) / 2;
            if (buffer_.sample(series, middle).time <= until_)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    bool onlyAppends() const override { return true; }
    QPointF point(int series, int index) const override {
        const TrendSample& s = buffer_.sample(series, index);
        return {s.time, quantity_ == Quantity::Position ? s.position : s.speed};
    }

private:
    const TrendBuffer& buffer_;
    Quantity quantity_;
    double until_ = -1;
};

}  // namespace kx4

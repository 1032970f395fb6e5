#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "widgets/PlotData.h"
#include "widgets/PlotViewThinning.h"

namespace kx4 {

// A small line plot drawn with QPainter in the system palette: axes with
// round tick values and titles, lines of a PlotData, shaded stretches,
// marks, a highlighted tag, and optionally zoom and pan of x (wheel, drag)
// and a cursor that reads out the values under the mouse. Its accessible
// description summarises what is drawn. Thin lines are cosmetic, so the
// picture scales with the screen's device pixel ratio.
class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent = nullptr);

    // The data is read on every repaint; call update() or dataChanged()
    // when it changes. Null draws an empty plot.
    void setData(const PlotData* data);
    // The data changed: the ranges follow it (unless x is zoomed) and the
    // summary is made again.
    void dataChanged();
    void setTitles(const QString& title, const QString& xTitle, const QString& yTitle);
    void setBands(QList<PlotBand> bands);
    void setMarks(QList<PlotMark> marks);
    // Segments with this tag are drawn thick; -1 highlights none.
    void setHighlightTag(int tag);
    int highlightTag() const { return highlight_; }
    // Text added to the accessible summary (what the lines stand for).
    void setSummaryExtra(const QString& text);

    // Zoom and pan of x with the wheel and a drag, and the read-out cursor.
    void setInteractive(bool on) { interactive_ = on; }
    // The shown stretch of x; unset follows the data.
    void setXRange(double from, double to);
    void resetXRange();
    std::optional<std::pair<double, double>> xRange() const { return xView_; }
    // Equal units on both axes (an X-Y path).
    void setEqualScale(bool on) { equalScale_ = on; }
    // Plots stacked over one time axis: each leaves the room for the wider of
    // the two y labels, so their x axes line up.
    void alignLeftEdgeWith(PlotView& other);

    // The plot area in widget coordinates, and the mapping into it.
    QRectF plotArea() const;
    QPointF toWidget(QPointF value) const;
    QPointF toValue(QPointF widgetPoint) const;
    // The tag of the segment nearest to a widget point, within a few pixels.
    int tagAt(QPointF widgetPoint) const;
    // The index of the mark within a few pixels of a widget point, or -1.
    int markAt(QPointF widgetPoint) const;
    // The cursor's read-out ("t = 1.50 s, X = 120"), empty without cursor.
    QString cursorText() const { return cursorText_; }

    QSize sizeHint() const override { return {420, 220}; }
    QSize minimumSizeHint() const override { return {160, 100}; }

    // Round tick values covering [from, to] with about `count` steps.
    static QList<double> ticks(double from, double to, int count);
    static QString tickText(double value, double step);

signals:
    void tagClicked(int tag);
    void xRangeChanged(double from, double to);
    void cursorMoved(double x);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Range {
        double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    };
    void computeRange();
    // The room of the y labels and title left of the plot area.
    double ownLeftMargin() const;
    void updateSummary();
    void updateCursor(QPointF widgetPoint);
    // `area`: the plot area of this repaint.
    void drawSeries(QPainter& painter, int series, const QColor& color, const QRectF& area) const;
    // Strokes given in device pixels (`ratio` to a widget pixel).
    static void drawStrokes(QPainter& painter, QList<QLineF> strokes, qreal ratio,
                            const QColor& color, double width);
    // The tint and hatch of the shaded stretches over the whole widget, made
    // again when the size, the pixel ratio or the colours change.
    const QImage& bandShading(qreal ratio) const;
    // While x follows a long line that only grows, its points folded into
    // bins narrower than a pixel, kept between repaints; else null.
    const BinnedLine* binnedSeries(int series, double x0, double x1) const;
    // toWidget() for one plot area, worked out once for many points.
    struct Mapping {
        double left, bottom, x0, y0, sx, sy;
        QPointF operator()(QPointF v) const {
            return {left + (v.x() - x0) * sx, bottom - (v.y() - y0) * sy};
        }
    };
    Mapping mappingIn(const QRectF& area) const;
    QColor seriesColor(int series) const;
    std::pair<int, int> visibleIndexes(int series) const;

    const PlotData* data_ = nullptr;
    QString title_, xTitle_, yTitle_, extra_;
    QList<PlotBand> bands_;
    QList<PlotMark> marks_;
    int highlight_ = -1;
    bool interactive_ = false;
    bool equalScale_ = false;
    QPointer<PlotView> leftPeer_;
    std::optional<std::pair<double, double>> xView_;
    Range range_;
    std::optional<QPointF> dragFrom_;
    std::pair<double, double> dragRange_{};
    std::optional<double> cursorX_;
    QString cursorText_;
    mutable QImage shading_;
    mutable std::vector<BinnedLine> binned_;
    mutable std::array<QRgb, 3> shadingColors_{};
};

}  // namespace kx4

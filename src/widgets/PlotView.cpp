/*
 * Draws the series of a PlotData as a chart with gridded, labelled axes, shaded bands, marks, a
 * highlighted tag and a cursor readout, and pans x by dragging and zooms it with the wheel when
 * interactive. computeRange works out range_ from the data or a fixed x view; plotArea and
 * mappingIn then turn values into widget points, both for painting and for the hit tests of tags
 * and marks. Dense sorted series are thinned per pixel column, and for appended-only data the bins
 * are kept in binned_ between repaints. Callers call dataChanged after the points change so that
 * the range, the accessible summary and the picture follow. Two views can share one left margin so
 * that their plot areas line up.
 */
#include "widgets/PlotView.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kx4 {

namespace {

// Ticks aimed at per axis; ticks() returns at most one more than this.
constexpr int kTickCount = 6;
// How near, in widget pixels, the pointer must be to a tagged segment for tagAt to find it.
constexpr double kHitPixels = 6;
// Zoom per wheel notch: one notch in shows 1/1.25, that is 80%, of the span.
constexpr double kZoomStep = 1.25;

// Dark when the base colour's lightness is below the middle of its 0-255 scale.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

// A fixed US English format, so numbers read the same under any system locale: 1234.5 with 2
// decimals gives "1,234.50".
QString number(double value, int decimals) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
}

// Distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    // t is where the perpendicular from p falls along a-b, clamped to the segment's ends; a
    // zero-length segment measures to a. Example: p=(1,1), a=(0,0), b=(2,0) gives t=0.5, nearest
    // (1,0), distance 1.
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

}  // namespace

// Mouse tracking sends moves with no button held, for the cursor readout and the pointing hand;
// the paint is opaque because paintEvent fills the whole widget first.
PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Never takes keyboard focus, so Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
}

// Bins kept from earlier data belong to other points, so they are dropped before the range is
// worked out again.
void PlotView::setData(const PlotData* data) {
    data_ = data;
    binned_.clear();
    dataChanged();
}

// Call whenever the data's points change: only then do the range, the accessible summary and the
// picture follow.
void PlotView::dataChanged() {
    computeRange();
    updateSummary();
    update();
}

// The title also becomes the accessible name; the axis titles go into the summary.
void PlotView::setTitles(const QString& title, const QString& xTitle, const QString& yTitle) {
    title_ = title;
    xTitle_ = xTitle;
    yTitle_ = yTitle;
    setAccessibleName(title);
    updateSummary();
    update();
}

void PlotView::setBands(QList<PlotBand> bands) {
    bands_ = std::move(bands);
    update();
}

// Marks do not widen the range; a mark outside it is clipped away with the lines.
void PlotView::setMarks(QList<PlotMark> marks) {
    marks_ = std::move(marks);
    update();
}

// Segments whose tag equals this are drawn thick; a negative tag highlights none.
void PlotView::setHighlightTag(int tag) {
    if (highlight_ == tag) return;
    highlight_ = tag;
    update();
}

// Added after the ranges in the accessible description.
void PlotView::setSummaryExtra(const QString& text) {
    extra_ = text;
    updateSummary();
}

// An empty or reversed range (to <= from), or a NaN, is ignored. While x is fixed, y fits only the
// points inside it, and bins are not used.
void PlotView::setXRange(double from, double to) {
    if (!(to > from)) return;
    xView_ = std::make_pair(from, to);
    computeRange();
    update();
    emit xRangeChanged(from, to);
}

// Back to following the data; unlike setXRange, this emits no xRangeChanged.
void PlotView::resetXRange() {
    xView_.reset();
    computeRange();
    update();
}

// Two passes: the x extent over the data (or the fixed view), then y over only what lies within
// that x.
void PlotView::computeRange() {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    const int count = data_ ? data_->seriesCount() : 0;
    for (int s = 0; s < count; ++s) {
        const int n = data_->pointCount(s);
        // Rising x: the ends are the extremes, which keeps a long live series cheap.
        const bool sorted = data_->sortedByX();
        // Example: sorted with n=5, the loop visits 0 and then 4; with n=1 it visits only 0.
        for (int i = 0; i < n; i = (sorted && i == 0 && n > 1) ? n - 1 : i + 1) {
            const QPointF p = data_->point(s, i);
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
        }
    }
    // A fixed view replaces the data's x extent, even where the data lies outside it.
    if (xView_) {
        x0 = xView_->first;
        x1 = xView_->second;
    }
    for (int s = 0; s < count; ++s) {
        // A binned series gives its y extent from its bins' lows and highs, without going over
        // every point.
        if (const BinnedLine* binned = binnedSeries(s, x0, x1)) {
            for (const BinnedLine::Bin& bin : binned->bins()) {
                y0 = std::min(y0, bin.low);
                y1 = std::max(y1, bin.high);
            }
            continue;
        }
        // visibleIndexes includes one point on each side beyond the view; the x test below keeps
        // those out of the y extent.
        const auto [first, last] = visibleIndexes(s);
        for (int i = first; i <= last; ++i) {
            const QPointF p = data_->point(s, i);
            if (p.x() < x0 || p.x() > x1) continue;
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    // No points, or none within the view: a 0..1 axis.
    if (!std::isfinite(x0) || !std::isfinite(x1)) x0 = 0, x1 = 1;
    if (!std::isfinite(y0) || !std::isfinite(y1)) y0 = 0, y1 = 1;
    // A single x value gets a span of 1.
    if (x1 - x0 < 1e-12) x1 = x0 + 1;
    // A flat line is padded by a tenth of its size, at least 1: y=50 gives 45..55, which the tick
    // rounding below widens to 44..56.
    if (y1 - y0 < 1e-12) {
        const double pad = std::max(1.0, std::abs(y0) * 0.1);
        y0 -= pad;
        y1 += pad;
    }
    // Round the y range out to its ticks, and x too while it follows the data.
    const QList<double> yt = ticks(y0, y1, kTickCount);
    // Example: y 3..97 gives ticks with step 20, so the axis becomes 0..100.
    if (yt.size() >= 2) {
        const double step = yt[1] - yt[0];
        y0 = std::floor(y0 / step) * step;
        y1 = std::ceil(y1 / step) * step;
    }
    range_ = {x0, x1, y0, y1};
}

// The step is 1, 2, 2.5, 5 or 10 times a power of ten, the smallest not below span/count, and the
// ticks are its multiples from `from` to `to`, at most 100 of them. Example: 0..7 with count 6
// gives raw 1.17, step 2, ticks 0, 2, 4, 6.
QList<double> PlotView::ticks(double from, double to, int count) {
    QList<double> out;
    // An empty, reversed or infinite range gives no ticks.
    if (!(to > from) || count < 1 || !std::isfinite(from) || !std::isfinite(to)) return out;
    const double raw = (to - from) / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= raw) break;
    }
    // The small tolerances keep as ticks the bounds that are multiples of the step but carry
    // rounding error.
    const double first = std::ceil(from / step - 1e-9) * step;
    // A value within rounding error of zero is stored as exact 0, so it is labelled 0.
    for (double v = first; v <= to + step * 1e-9 && out.size() < 100; v += step)
        out.append(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return out;
}

// The fewest decimals, up to 6, that write the step exactly: step 2.5 gives 1, step 0.25 gives 2,
// step 20 gives 0.
QString PlotView::tickText(double value, double step) {
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return number(value, decimals);
}

// Pairs the views both ways, so each takes the wider of the two left margins and both plot areas
// start at the same x.
void PlotView::alignLeftEdgeWith(PlotView& other) {
    leftPeer_ = &other;
    other.leftPeer_ = this;
}

// Room for the widest y tick label (at least a "0"), the upright y title a line's height wide, and
// a 10-pixel gap.
double PlotView::ownLeftMargin() const {
    const QFontMetrics fm(font());
    const QList<double> yt = ticks(range_.y0, range_.y1, kTickCount);
    const double step = yt.size() >= 2 ? yt[1] - yt[0] : 1;
    int labelWidth = fm.horizontalAdvance(QStringLiteral("0"));
    for (const double v : yt)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(tickText(v, step)));
    return labelWidth + fm.height() + 10;
}

QRectF PlotView::plotArea() const {
    const QFontMetrics fm(font());
    const double left = std::max(ownLeftMargin(), leftPeer_ ? leftPeer_->ownLeftMargin() : 0.0);
    // Above the area: room for the title line when there is one, else a little margin.
    const double top = fm.height() * (title_.isEmpty() ? 0.8 : 1.6);
    const double bottom = fm.height() * 2.4;
    const double right = fm.horizontalAdvance(QStringLiteral("0000"));
    QRectF area(left, top, width() - left - right, height() - top - bottom);
    // With equal scale one value unit is equally long on both axes: the area shrinks to the
    // smaller scale and is centred. Example: 400x200 pixels for x 0..10 and y 0..10 gives s =
    // min(40, 20) = 20, a 200x200 area centred across.
    if (equalScale_ && area.width() > 0 && area.height() > 0) {
        const double sx = area.width() / (range_.x1 - range_.x0);
        const double sy = area.height() / (range_.y1 - range_.y0);
        const double s = std::min(sx, sy);
        const QSizeF size((range_.x1 - range_.x0) * s, (range_.y1 - range_.y0) * s);
        area =
            QRectF(area.left() + (area.width() - size.width()) / 2,
                   area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
    }
    return area;
}

QPointF PlotView::toWidget(QPointF value) const {
    return mappingIn(plotArea())(value);
}

// The area's left and bottom, the range's lower corner and pixels per unit on each axis; toValue
// undoes this with the same figures.
PlotView::Mapping PlotView::mappingIn(const QRectF& a) const {
    return {a.left(),
            a.bottom(),
            range_.x0,
            range_.y0,
            a.width() / (range_.x1 - range_.x0),
            a.height() / (range_.y1 - range_.y0)};
}

// y is measured up from the area's bottom, as on screen values rise upward.
QPointF PlotView::toValue(QPointF widgetPoint) const {
    const QRectF a = plotArea();
    return {range_.x0 + (widgetPoint.x() - a.left()) / a.width() * (range_.x1 - range_.x0),
            range_.y0 + (a.bottom() - widgetPoint.y()) / a.height() * (range_.y1 - range_.y0)};
}

// All points unless the data is sorted and x is fixed; {0,-1} when empty. Example: x 0,1,2,3,4
// with view 1.5..2.5: the first search stops at 2, so first is 1; the second stops at 3; the
// result is {1,3}.
std::pair<int, int> PlotView::visibleIndexes(int series) const {
    const int n = data_->pointCount(series);
    if (n == 0) return {0, -1};
    if (!data_->sortedByX() || !xView_) return {0, n - 1};
    // The last point before the view and the first after it, so lines reach the edges.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (data_->point(series, mid).x() < xView_->first)
            lo = mid + 1;
        else
            hi = mid;
    }
    // One step back gives the last point before the view, or 0 when there is none.
    const int first = std::max(0, lo - 1);
    lo = first;
    hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (data_->point(series, mid).x() <= xView_->second)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is the first point past the view, or n when there is none, hence the clamp.
    return {first, std::min(n - 1, lo)};
}

QColor PlotView::seriesColor(int series) const {
    // Hues apart from each other; lighter on a dark base so they stay readable.
    static const int hues[] = {210, 20, 130, 290, 50, 0};
    const bool dark = isDark(palette());
    // Six hues in turn: series 6 has series 0's colour.
    return QColor::fromHsl(hues[series % 6], 200, dark ? 170 : 90);
}

// Kept bins serve only a growing line drawn whole: no fixed view, sorted and appended-only data,
// and more than three points per widget pixel. Otherwise nullptr, and callers walk the points.
const BinnedLine* PlotView::binnedSeries(int series, double x0, double x1) const {
    if (!data_ || xView_ || !data_->sortedByX() || !data_->onlyAppends()) return nullptr;
    const int count = data_->pointCount(series);
    if (count <= 3 * width() || !(x1 > x0)) return nullptr;
    // One BinnedLine per series; all are reset when the series count changes.
    if (int(binned_.size()) != data_->seriesCount()) binned_.assign(data_->seriesCount(), {});
    // Narrower than a pixel column of the widget, from steps of an eighth
    // of an octave, so that a span that creeps on keeps its bins.
    const double perPixel = (x1 - x0) / (std::max(1, width()) * devicePixelRatioF());
    // Example: 1000 units over 800 device pixels is 1.25 per pixel; log2 is 0.32, times 8 is 2.58,
    // floored to 2, so the bin width is 2^(2/8), about 1.19.
    const double binWidth = std::exp2(std::floor(std::log2(perPixel) * 8) / 8);
    binned_[series].update(binWidth, 0, count - 1,
                           [this, series](int i) { return data_->point(series, i); });
    return &binned_[series];
}

// One of three ways: from kept bins, per device-pixel column for dense sorted data, or as a
// thinned path; highlighted segments go on top.
void PlotView::drawSeries(QPainter& painter, int series, const QColor& color,
                          const QRectF& area) const {
    const auto [first, last] = visibleIndexes(series);
    if (last < first) return;
    const Mapping map = mappingIn(area);
    QPen pen(color, 1.5);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const int count = last - first + 1;
    // Dense: more than three points per pixel of the area's width.
    const bool dense = data_->sortedByX() && count > 3 * area.width();
    // The thinners work in device pixels, so points are scaled up by the ratio and drawStrokes
    // scales them back.
    const qreal ratio = devicePixelRatioF();
    if (const BinnedLine* binned = binnedSeries(series, range_.x0, range_.x1)) {
        // The same strokes from the bins kept of a growing line.
        ColumnThinner columns;
        const double binWidth = binned->width();
        for (const BinnedLine::Bin& bin : binned->bins()) {
            // A bin's x is its middle, bins being counted from x=0 in steps of its width; its
            // first, low, high and last y go in, so each column shows the full swing and the joins
            // to its neighbours.
            const double x = (bin.index + 0.5) * binWidth;
            for (const double y : {bin.first, bin.low, bin.high, bin.last})
                columns.add(map({x, y}) * ratio);
        }
        drawStrokes(painter, columns.strokes(), ratio, color, pen.widthF());
    } else if (dense) {
        // More points than pixels: one upright stroke per column of the
        // device's pixels. Smoothing adds nothing to upright strokes and
        // costs much.
        ColumnThinner columns;
        for (int i = first; i <= last; ++i) columns.add(map(data_->point(series, i)) * ratio);
        drawStrokes(painter, columns.strokes(), ratio, color, pen.widthF());
    } else {
        PathThinner path;
        for (int i = first; i <= last; ++i) path.add(map(data_->point(series, i)), i == last);
        // In short pieces: one long self-crossing line is stroked as one
        // shape, whose cost grows with the square of its crossings.
        constexpr int kPiece = 64;
        // The pieces share their end points, 0-64, 64-128 and so on, so they join without gaps.
        for (const QPolygonF& run : path.runs())
            for (int i = 0; i + 1 < run.size(); i += kPiece)
                painter.drawPolyline(run.constData() + i,
                                     int(std::min<qsizetype>(kPiece + 1, run.size() - i)));
    }
    // No highlighted tag: nothing more to draw.
    if (highlight_ < 0) return;
    // Each highlighted segment once per pair of pixels it joins; in a dense
    // line the segments within one column as one upright stroke.
    SegmentSeen seen;
    ColumnSpans columns;
    QList<QLineF> thick;
    // From index 1 at least, as each segment runs from the point before.
    for (int i = std::max(first, 1); i <= last; ++i) {
        if (data_->tag(series, i) != highlight_) continue;
        const QPointF a = map(data_->point(series, i - 1));
        const QPointF b = map(data_->point(series, i));
        // The clamp keeps floor and the int conversion in range for points mapped far outside.
        const int column = int(std::floor(std::clamp(a.x(), -1e9, 1e9)));
        // In a dense line, a segment within one pixel column joins that column's span; any other
        // is drawn once, repeats being dropped.
        if (dense && column == int(std::floor(std::clamp(b.x(), -1e9, 1e9))))
            columns.add(column, a.y(), b.y());
        else if (!seen.seen(a, b))
            thick.append(QLineF(a, b));
    }
    QPen thickPen(palette().color(QPalette::Highlight), 4);
    thickPen.setCosmetic(true);
    thickPen.setCapStyle(Qt::RoundCap);
    painter.setPen(thickPen);
    painter.drawLines(thick.constData(), int(thick.size()));
    // Ratio 1: these spans were gathered in widget coordinates, not device pixels.
    drawStrokes(painter, columns.strokes(), 1, thickPen.color(), thickPen.widthF());
}

// Takes strokes in device pixels and scales them back by ratio; width is in widget pixels.
void PlotView::drawStrokes(QPainter& painter, QList<QLineF> strokes, qreal ratio,
                           const QColor& color, double width) {
    if (ratio != 1)
        for (QLineF& s : strokes) s = QLineF(s.p1() / ratio, s.p2() / ratio);
    // Upright strokes as filled rectangles: pixel-aligned solid fills are the
    // cheapest thing to paint. The rare slanted ones as lines.
    QList<QRectF> rects;
    QList<QLineF> slanted;
    rects.reserve(strokes.size());
    for (const QLineF& s : strokes) {
        // Exactly upright: a rectangle reaching half the width beyond the stroke on every side, as
        // a square-ended pen would cover.
        if (s.x1() == s.x2())
            rects.append(QRectF(s.x1() - width / 2, std::min(s.y1(), s.y2()) - width / 2, width,
                                std::abs(s.y2() - s.y1()) + width));
        else
            slanted.append(s);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(rects.constData(), int(rects.size()));
    QPen pen(color, width);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(slanted.constData(), int(slanted.size()));
    painter.restore();
}

// One image of the whole widget in base, tint and hatch; it is made again only when its size in
// device pixels, the ratio or any of the three palette colours changes, and the bands copy pieces
// of it.
const QImage& PlotView::bandShading(qreal ratio) const {
    const QPalette& pal = palette();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QRgb base = pal.color(QPalette::Base).rgba(),
               tint = pal.color(QPalette::Highlight).rgba(),
               hatch = pal.color(QPalette::Text).rgba();
    if (shading_.size() == pixels && shading_.devicePixelRatio() == ratio &&
        shadingColors_ == std::array<QRgb, 3>{base, tint, hatch})
        return shading_;
    shading_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    shading_.setDevicePixelRatio(ratio);
    shadingColors_ = {base, tint, hatch};
    QPainter painter(&shading_);
    // Painted in widget units; the ratio set on the image puts them on its device pixels.
    const QRectF all(QPointF(0, 0), QSizeF(size()));
    painter.fillRect(all, pal.color(QPalette::Base));
    QColor tintColor = pal.color(QPalette::Highlight);
    tintColor.setAlpha(40);
    painter.fillRect(all, tintColor);
    QColor hatchColor = pal.color(QPalette::Text);
    hatchColor.setAlpha(50);
    painter.fillRect(all, QBrush(hatchColor, Qt::BDiagPattern));
    return shading_;
}

// Order: window background, the area's base, bands, grid and tick labels, frame, titles, then the
// clipped lines, marks and cursor, and last the legend and cursor text on top.
void PlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    const QRectF area = plotArea();
    const Mapping map = mappingIn(area);
    // Too small to draw into: only the window colour is left.
    if (area.width() < 4 || area.height() < 4) return;
    painter.fillRect(area, pal.color(QPalette::Base));
    const QFontMetrics fm(font());

    // Shaded stretches: a hatch as well as a tint, so they show without colour.
    // Each is cut from one picture of the shading made once, which costs
    // much less than blending the tint and the hatch anew on every repaint.
    const qreal ratio = devicePixelRatioF();
    const QImage* shading = bands_.isEmpty() ? nullptr : &bandShading(ratio);
    for (const PlotBand& band : bands_) {
        // Bands are cut to the area; one wholly outside gives r <= l.
        const double l = std::max(area.left(), map({band.from, 0}).x());
        const double r = std::min(area.right(), map({band.to, 0}).x());
        if (r <= l) continue;
        const QRect shade = QRectF(l, area.top(), r - l, area.height()).toRect();
        if (shade.isEmpty()) continue;
        // The source is the same place in the image's device pixels as on screen, so the hatch
        // runs on unbroken across bands.
        painter.drawImage(shade, *shading,
                          QRect((QPointF(shade.topLeft()) * ratio).toPoint(),
                                (QSizeF(shade.size()) * ratio).toSize()));
    }

    painter.setRenderHint(QPainter::Antialiasing);

    // Grid and ticks.
    QPen gridPen(pal.color(QPalette::Mid), 0, Qt::DotLine);
    QPen textPen(pal.color(QPalette::WindowText));
    // As many x ticks as their texts leave room for (a narrow X-Y path).
    QList<double> xt = ticks(range_.x0, range_.x1, kTickCount);
    // Fewer ticks until their labels, each with 8 pixels of gap, fit the width; if none fits, the
    // try with 2 stands.
    for (int count = kTickCount; count > 1 && xt.size() >= 2; --count) {
        xt = ticks(range_.x0, range_.x1, count);
        if (xt.size() < 2) break;
        double widest = 0;
        for (const double v : xt)
            widest = std::max<double>(widest, fm.horizontalAdvance(tickText(v, xt[1] - xt[0])));
        // Example: 6 labels 40 pixels wide need 5 x 48 = 240 pixels.
        if ((xt.size() - 1) * (widest + 8) <= area.width()) break;
    }
    const QList<double> yt = ticks(range_.y0, range_.y1, kTickCount);
    const double xStep = xt.size() >= 2 ? xt[1] - xt[0] : 1;
    const double yStep = yt.size() >= 2 ? yt[1] - yt[0] : 1;
    for (const double v : xt) {
        const double x = map({v, 0}).x();
        painter.setPen(gridPen);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.setPen(textPen);
        const QString text = tickText(v, xStep);
        painter.drawText(
            QPointF(x - fm.horizontalAdvance(text) / 2.0, area.bottom() + fm.ascent() + 3), text);
    }
    for (const double v : yt) {
        const double y = map({0, v}).y();
        painter.setPen(gridPen);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(textPen);
        const QString text = tickText(v, yStep);
        painter.drawText(
            QPointF(area.left() - fm.horizontalAdvance(text) - 4, y + fm.ascent() / 2.0 - 1), text);
    }
    painter.setPen(QPen(pal.color(QPalette::WindowText), 0));
    painter.drawRect(area);

    // Titles.
    painter.setPen(textPen);
    // The title at the top left, the x title below the tick labels at the right, and the y title
    // turned upright along the left edge, centred on the area.
    if (!title_.isEmpty()) painter.drawText(QPointF(area.left(), fm.ascent() + 2), title_);
    painter.drawText(QPointF(area.right() - fm.horizontalAdvance(xTitle_),
                             area.bottom() + fm.height() + fm.ascent() + 4),
                     xTitle_);
    painter.save();
    // After turning by -90 degrees the text runs upward, so it starts half its width below the
    // area's centre.
    painter.translate(fm.ascent(), area.center().y() + fm.horizontalAdvance(yTitle_) / 2.0);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), yTitle_);
    painter.restore();

    // Lines, clipped to the area, then their names.
    painter.save();
    // One pixel of slack, so lines on the area's edge are not cut in half.
    painter.setClipRect(area.adjusted(-1, -1, 1, 1));
    const int count = data_ ? data_->seriesCount() : 0;
    for (int s = 0; s < count; ++s) drawSeries(painter, s, seriesColor(s), area);
    // Marks: a ring and its text.
    for (const PlotMark& mark : marks_) {
        const QPointF at = map(mark.at);
        painter.setPen(QPen(pal.color(QPalette::WindowText), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 5, 5);
        painter.drawText(at + QPointF(7, -6), mark.text);
    }
    // The cursor.
    if (cursorX_) {
        const double x = map({*cursorX_, 0}).x();
        painter.setPen(QPen(pal.color(QPalette::WindowText), 0, Qt::DashLine));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    painter.restore();
    // The legend follows the title on its line, or sits inside the area's top when there is no
    // title.
    double legendX = area.left() + (title_.isEmpty() ? 4 : fm.horizontalAdvance(title_) + 16);
    for (int s = 0; s < count; ++s) {
        // A line named as the plot is already named by the title.
        const QString name = data_->seriesName(s);
        if (name.isEmpty() || name == title_) continue;
        painter.setPen(QPen(seriesColor(s), 3));
        const double y = title_.isEmpty() ? area.top() + fm.height() : fm.ascent() / 2.0 + 3;
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 14, y));
        painter.setPen(textPen);
        painter.drawText(QPointF(legendX + 18, y + fm.ascent() / 2.0 - 1), name);
        // 32: the 14-pixel sample, its 4-pixel gap, and 14 before the next name.
        legendX += fm.horizontalAdvance(name) + 32;
    }
    // The cursor text, in a tooltip-coloured box at the area's top left, over the lines.
    if (!cursorText_.isEmpty()) {
        const QRectF box(area.left() + 4, area.top() + 4, fm.horizontalAdvance(cursorText_) + 8,
                         fm.height() + 4);
        painter.fillRect(box, pal.color(QPalette::ToolTipBase));
        painter.setPen(pal.color(QPalette::ToolTipText));
        painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter, cursorText_);
    }
}

// Over all series, the tag of the nearest tagged segment within kHitPixels widget pixels, or -1;
// at equal distance the later segment wins, as the test is <=.
int PlotView::tagAt(QPointF widgetPoint) const {
    if (!data_) return -1;
    const QRectF area = plotArea();
    const Mapping map = mappingIn(area);
    double best = kHitPixels;
    int found = -1;
    for (int s = 0; s < data_->seriesCount(); ++s) {
        const auto [first, last] = visibleIndexes(s);
        for (int i = std::max(first, 1); i <= last; ++i) {
            const int tag = data_->tag(s, i);
            if (tag < 0) continue;
            const double d = distanceToSegment(widgetPoint, map(data_->point(s, i - 1)),
                                               map(data_->point(s, i)));
            if (d <= best) {
                best = d;
                found = tag;
            }
        }
    }
    return found;
}

// The first mark whose centre lies within 8 pixels, a little beyond the 5-pixel ring drawn.
int PlotView::markAt(QPointF widgetPoint) const {
    constexpr double kReach = 8;
    for (int i = 0; i < marks_.size(); ++i) {
        const QPointF d = toWidget(marks_[i].at) - widgetPoint;
        if (d.x() * d.x() + d.y() * d.y() <= kReach * kReach) return i;
    }
    return -1;
}

// Tooltips are decided here: one is shown over a mark that has tooltip text, any other is hidden,
// and the widget's own tooltip never shows.
bool PlotView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int mark = markAt(help->pos());
    if (mark >= 0 && !marks_[mark].tooltip.isEmpty())
        QToolTip::showText(help->globalPos(), marks_[mark].tooltip, this);
    else
        QToolTip::hideText();
    return true;
}

// Outside the area or without data the cursor goes, with a repaint only if it was shown. Inside,
// the text gives x and, for sorted data, each series' y at its last point at or before x, as a
// whole number.
void PlotView::updateCursor(QPointF widgetPoint) {
    if (!data_ || !plotArea().contains(widgetPoint)) {
        if (!cursorX_) return;
        cursorX_.reset();
        cursorText_.clear();
        update();
        return;
    }
    const double x = toValue(widgetPoint).x();
    cursorX_ = x;
    QStringList parts{QStringLiteral("%1 = %2").arg(xTitle_, number(x, 2))};
    for (int s = 0; s < data_->seriesCount() && data_->sortedByX(); ++s) {
        const int n = data_->pointCount(s);
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (data_->point(s, mid).x() <= x)
                lo = mid + 1;
            else
                hi = mid;
        }
        // The series starts after x: left out of the text.
        if (lo == 0) continue;
        parts << QStringLiteral("%1 = %2").arg(data_->seriesName(s),
                                               number(data_->point(s, lo - 1).y(), 0));
    }
    cursorText_ = parts.join(QStringLiteral(", "));
    emit cursorMoved(x);
    update();
}

// A left press reports the tag under it and, when interactive, starts a drag from the current x
// range.
void PlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int tag = tagAt(event->position());
    if (tag >= 0) emit tagClicked(tag);
    if (interactive_) {
        dragFrom_ = event->position();
        dragRange_ = {range_.x0, range_.x1};
    }
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        // The shift is worked out from the range at the press, so the pan follows the pointer
        // without drift: dragging 100 pixels right over a 500-pixel area showing 0..10 moves it to
        // -2..8.
        const double perPixel = (dragRange_.second - dragRange_.first) / plotArea().width();
        const double shift = (event->position().x() - dragFrom_->x()) * perPixel;
        setXRange(dragRange_.first - shift, dragRange_.second - shift);
        return;
    }
    if (interactive_) updateCursor(event->position());
    const int tag = tagAt(event->position());
    setCursor(tag >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

void PlotView::wheelEvent(QWheelEvent* event) {
    if (!interactive_) return QWidget::wheelEvent(event);
    // One notch is 120 units, and the value under the pointer stays put. Example: 0..10 with the
    // pointer at 5, one notch up: factor 0.8, range 1..9; a notch down widens it by 1.25.
    const double steps = event->angleDelta().y() / 120.0;
    // Sideways scrolling zooms nothing.
    if (steps == 0) return;
    const double factor = std::pow(kZoomStep, -steps);
    const double at = toValue(event->position()).x();
    setXRange(at - (at - range_.x0) * factor, at + (range_.x1 - at) * factor);
    event->accept();
}

// The cursor readout goes when the pointer leaves.
void PlotView::leaveEvent(QEvent* event) {
    if (cursorX_) {
        cursorX_.reset();
        cursorText_.clear();
        update();
    }
    QWidget::leaveEvent(event);
}

// The accessible description: the title, both axes' ranges (x with 2 decimals, y whole), then the
// extra text, e.g. "Position. Time from 0.00 to 10.00, Speed from 0 to 100."
void PlotView::updateSummary() {
    QStringList parts;
    if (!title_.isEmpty()) parts << title_ + QLatin1Char('.');
    const int count = data_ ? data_->seriesCount() : 0;
    int points = 0;
    for (int s = 0; s < count; ++s) points += data_->pointCount(s);
    if (points == 0) {
        parts << QStringLiteral("Nothing drawn.");
    } else {
        parts << QStringLiteral("%1 from %2 to %3, %4 from %5 to %6.")
                     .arg(xTitle_, number(range_.x0, 2), number(range_.x1, 2), yTitle_,
                          number(range_.y0, 0), number(range_.y1, 0));
    }
    if (!extra_.isEmpty()) parts << extra_;
    const QString summary = parts.join(QLatin1Char(' '));
    // Set only when it differs, as each set tells assistive tools of a change.
    if (summary != accessibleDescription()) setAccessibleDescription(summary);
}

}  // namespace kx4

// The plotting widget: round ticks, what a click on a line selects, the
// highlight, zoom and pan, the summary a screen reader gets, and the thinning
// of lines with more points than pixels.
#include <QSignalSpy>
#include <QtTest>

#include "TestEnv.h"
#include "widgets/PlotView.h"
#include "widgets/PlotViewThinning.h"

using namespace kx4;

class TestPlotView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }

    void ticksAreRound_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("0 to 10") << 0.0 << 10.0 << QList<double>{0, 2, 4, 6, 8, 10};
        QTest::newRow("negative to positive")
            << -8388608.0 << 8388607.0 << QList<double>{-5000000, 0, 5000000};
        QTest::newRow("small fractions")
            << 0.0 << 0.3 << QList<double>{0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3};
        QTest::newRow("off zero") << 13.0 << 27.0 << QList<double>{15, 17.5, 20, 22.5, 25};
    }
    void ticksAreRound() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QList<double>, expected);
        const QList<double> got = PlotView::ticks(from, to, 6);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) QVERIFY(qAbs(got[i] - expected[i]) < 1e-9);
        QCOMPARE(PlotView::tickText(2500000, 500000), QStringLiteral("2,500,000"));
        QCOMPARE(PlotView::tickText(0.25, 0.05), QStringLiteral("0.25"));
    }

    void clickSelectsTheTagAndTheHighlightFollows() {
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {{0, 0}, {1, 100}, {2, 100}, {3, 0}}, {-1, 4, 5, 6}}};
        PlotView view;
        view.resize(400, 240);
        view.setTitles(QStringLiteral("Preview"), QStringLiteral("s"), QStringLiteral("mm"));
        view.setData(&lines);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(&view, &PlotView::tagClicked);
        // The middle of the flat stretch belongs to tag 5.
        const QPoint onLine = view.toWidget({1.5, 100}).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, {}, onLine);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), 5);
        // Far from any line: nothing.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toWidget({0.2, 90}).toPoint());
        QCOMPARE(clicked.count(), 1);

        // The highlight is drawn in the highlight colour on the segment.
        view.setHighlightTag(5);
        const QImage picture = view.grab().toImage();
        const QColor highlight = view.palette().color(QPalette::Highlight);
        const QPoint pixel = (onLine * picture.devicePixelRatio());
        QCOMPARE(picture.pixelColor(pixel).rgb(), highlight.rgb());
    }

    void zoomAndPanChangeOnlyX() {
        PlotLines lines;
        lines.lines.append({QStringLiteral("X"), {}, {}});
        for (int i = 0; i <= 600; ++i) lines.lines[0].points << QPointF(i, i % 50);
        PlotView view;
        view.resize(400, 240);
        view.setInteractive(true);
        view.setData(&lines);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint middle = view.plotArea().center().toPoint();
        QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.xRange());
        const double zoomedWidth = view.xRange()->second - view.xRange()->first;
        QVERIFY(zoomedWidth < 600 && zoomedWidth > 400);
        QTest::mousePress(&view, Qt::LeftButton, {}, middle);
        QTest::mouseMove(&view, middle + QPoint(50, 0));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, middle + QPoint(50, 0));
        QVERIFY(qAbs(view.xRange()->second - view.xRange()->first - zoomedWidth) < 1e-6);
        QVERIFY(view.xRange()->first < 600 - zoomedWidth);  // dragged right: earlier times
        // The cursor reads out time and value.
        QTest::mouseMove(&view, middle);
        QVERIFY(view.cursorText().contains(QStringLiteral("X = ")));
    }

    // Points in widget coordinates, rising x, several per pixel column.
    void columnsKeepTheirExtremesAndStayJoined_data() {
        QTest::addColumn<QList<QPointF>>("points");
        QList<QPointF> sine, flat, gap;
        for (int i = 0; i < 2000; ++i)
            sine << QPointF(10 + i * 0.05, 100 + 80 * std::sin(i / 37.0));
        for (int i = 0; i < 500; ++i) flat << QPointF(3 + i * 0.1, 42);
        for (int i = 0; i < 100; ++i) gap << QPointF(i * 0.25, i % 7);
        for (int i = 0; i < 100; ++i) gap << QPointF(60 + i * 0.25, 50 + i % 3);
        QTest::newRow("sine") << sine;
        QTest::newRow("flat") << flat;
        QTest::newRow("columns skipped") << gap;
    }
    void columnsKeepTheirExtremesAndStayJoined() {
        QFETCH(QList<QPointF>, points);
        ColumnThinner thinner;
        for (const QPointF& p : points) thinner.add(p);
        const QList<QLineF> strokes = thinner.strokes();
        // Each column's points lie on the upright stroke of the column.
        QMap<int, QLineF> upright;
        for (const QLineF& s : strokes)
            if (s.x1() == s.x2()) {
                QVERIFY2(!upright.contains(int(s.x1())), "one stroke per column");
                upright.insert(int(s.x1()), s);
            }
        for (const QPointF& p : points) {
            const int column = int(std::floor(p.x()));
            QVERIFY(upright.contains(column));
            const QLineF s = upright[column];
            QVERIFY(std::min(s.y1(), s.y2()) <= p.y() && p.y() <= std::max(s.y1(), s.y2()));
        }
        // Neighbouring columns share a point; farther ones are joined by a
        // slanted stroke from the last point of one to the first of the next.
        for (int i = 1; i < points.size(); ++i) {
            const int from = int(std::floor(points[i - 1].x()));
            const int to = int(std::floor(points[i].x()));
            if (to == from + 1) {
                const QLineF s = upright[to];
                QVERIFY(std::min(s.y1(), s.y2()) <= points[i - 1].y() &&
                        points[i - 1].y() <= std::max(s.y1(), s.y2()));
            } else if (to > from + 1) {
                QVERIFY(strokes.contains(QLineF(from, points[i - 1].y(), to, points[i].y())));
            }
        }
        QCOMPARE(strokes.size(),
                 upright.size() + (QTest::currentDataTag() == QByteArray("columns skipped")));
    }

    // A ring of samples seen through a window that moves on: the bins kept
    // and folded on at each step are those made afresh from the same points.
    void binsKeptOfAGrowingLineMatchFreshOnes_data() {
        QTest::addColumn<int>("ring");      // points the ring holds
        QTest::addColumn<int>("step");      // points added between updates
        QTest::addColumn<bool>("restart");  // the times start again half-way
        QTest::newRow("growing") << 100000 << 37 << false;
        QTest::newRow("full ring") << 2000 << 32 << false;
        QTest::newRow("one at a time") << 500 << 1 << false;
        QTest::newRow("more than a ring") << 300 << 700 << false;
        QTest::newRow("started again") << 2000 << 32 << true;
    }
    void binsKeptOfAGrowingLineMatchFreshOnes() {
        QFETCH(int, ring);
        QFETCH(int, step);
        QFETCH(bool, restart);
        QList<QPointF> all;
        for (int i = 0; i < 6000; ++i) {
            const int t = restart && i >= 3000 ? i - 3000 : i;
            all << QPointF(t * 0.031, std::sin(i / 50.0) * 100 + (i % 7));
        }
        BinnedLine kept;
        for (int end = step; end <= all.size(); end += step) {
            const int start =
                restart && end > 3000 ? std::max(3000, end - ring) : std::max(0, end - ring);
            // The newest point changes after it came (its speed arrives later).
            QList<QPointF> points = all.mid(start, end - start);
            points.last().ry() += 1000;
            const auto at = [&points](int i) { return points[i]; };
            kept.update(0.25, 0, int(points.size()) - 1, at);
            BinnedLine fresh;
            fresh.update(0.25, 0, int(points.size()) - 1, at);
            QCOMPARE(kept.bins().size(), fresh.bins().size());
            for (std::size_t b = 0; b < fresh.bins().size(); ++b) {
                const BinnedLine::Bin& k = kept.bins()[b];
                const BinnedLine::Bin& f = fresh.bins()[b];
                QCOMPARE(k.index, f.index);
                QCOMPARE(k.first, f.first);
                QCOMPARE(k.low, f.low);
                QCOMPARE(k.high, f.high);
                QCOMPARE(k.last, f.last);
            }
            points.last().ry() -= 1000;
        }
        // Each bin holds the extremes of its points.
        BinnedLine bins;
        const QList<QPointF> some = all.mid(100, 400);
        bins.update(0.25, 0, int(some.size()) - 1, [&some](int i) { return some[i]; });
        for (const QPointF& p : some) {
            const auto bin = std::find_if(bins.bins().begin(), bins.bins().end(), [&](auto& b) {
                return b.index == qint64(std::floor(p.x() / 0.25));
            });
            QVERIFY(bin != bins.bins().end());
            QVERIFY(bin->low <= p.y() && p.y() <= bin->high);
        }
    }

    void aPathThatRetracesItselfIsKeptOnce() {
        // Back and forth over one segment a thousand times, then on.
        PathThinner thinner;
        for (int i = 0; i < 1000; ++i)
            thinner.add(i % 2 ? QPointF(50, 60) : QPointF(10, 20), false);
        thinner.add({80, 20}, false);
        thinner.add({80, 20.3}, true);
        const QList<QPolygonF> runs = thinner.runs();
        int segments = 0;
        for (const QPolygonF& run : runs) segments += int(run.size()) - 1;
        QCOMPARE(segments, 3);
        QCOMPARE(runs.first().first(), QPointF(10, 20));
        // The last point is kept even within a pixel of the one before.
        QCOMPARE(runs.last().last(), QPointF(80, 20.3));

        // A path that never retraces keeps every point a pixel or more apart.
        PathThinner square;
        const QList<QPointF> corners{{0, 0}, {0, 5}, {0.5, 5}, {5, 5}, {5, 0}, {0, 0}};
        for (int i = 0; i < corners.size(); ++i) square.add(corners[i], i == corners.size() - 1);
        QCOMPARE(square.runs(),
                 (QList<QPolygonF>{QPolygonF({{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}})}));
    }

    // Many more points than pixels: what is drawn still reaches the extremes
    // of the line and shows a flat stretch.
    void aDenseLineIsDrawnToItsExtremes() {
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {}, {}}, {QStringLiteral("Y"), {}, {}}};
        for (int i = 0; i < 20000; ++i) {
            lines.lines[0].points << QPointF(i, i == 7001 ? 1000 : 500 + 100 * std::sin(i / 300.0));
            lines.lines[1].points << QPointF(i, 200);
        }
        PlotView view;
        view.resize(400, 240);
        view.setData(&lines);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = view.grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const auto drawnNear = [&](QPointF at, int series) {
            const QColor color = QColor::fromHsl(series == 0 ? 210 : 20, 200, 90);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = picture.pixelColor((at * ratio).toPoint() + QPoint(dx, dy));
                    if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) +
                            qAbs(c.blue() - color.blue()) <
                        40)
                        return true;
                }
            return false;
        };
        // The one sample that peaks, the lowest of the wave and the flat line.
        QVERIFY(drawnNear(view.toWidget({7001, 1000}) + QPointF(0, 1), 0));
        QVERIFY(drawnNear(view.toWidget({300 * 3 * M_PI / 2, 400}), 0));
        QVERIFY(drawnNear(view.toWidget({5000, 200}), 1));
        QVERIFY(drawnNear(view.toWidget({15000, 200}), 1));
    }

    // The shading of a stretch follows the colours and the size of the plot.
    void shadedStretchesFollowPaletteAndSize() {
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {{0, 0}, {100, 10}}, {}}};
        PlotView view;
        view.resize(300, 200);
        view.setData(&lines);
        view.setBands({{20, 60, QStringLiteral("X runs")}});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Inside the stretch and outside it, near the bottom of the plot area.
        const auto shadeAndPlain = [&view] {
            const QImage picture = view.grab().toImage();
            const qreal ratio = picture.devicePixelRatio();
            const double y = view.plotArea().bottom() - 3;
            return std::make_pair(
                picture.pixelColor((view.toWidget({30, 0}).x() + 0.5) * ratio, y * ratio),
                picture.pixelColor((view.toWidget({80, 0}).x() + 0.5) * ratio, y * ratio));
        };
        const auto lightness = [](const QColor& c) { return c.lightness(); };
        auto [shade, plain] = shadeAndPlain();
        QCOMPARE(plain, view.palette().color(QPalette::Base));
        QVERIFY(shade != plain);
        QVERIFY(lightness(shade) > 128);

        QPalette dark = view.palette();
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        view.setPalette(dark);
        std::tie(shade, plain) = shadeAndPlain();
        QCOMPARE(plain, QColor(Qt::black));
        QVERIFY(lightness(shade) < 100);

        // Taller: the stretch is shaded down to the new bottom.
        view.resize(300, 400);
        std::tie(shade, plain) = shadeAndPlain();
        QCOMPARE(plain, QColor(Qt::black));
        QVERIFY(shade != plain);
        QVERIFY(lightness(shade) < 100);
    }

    // The legend names each line once: not again when it is named as the plot.
    void theLegendRepeatsNoTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("legend");
        QTest::newRow("named as the plot") << QStringLiteral("X") << false;
        QTest::newRow("named otherwise") << QStringLiteral("Position") << true;
    }
    void theLegendRepeatsNoTitle() {
        QFETCH(QString, title);
        QFETCH(bool, legend);
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {{0, 0}, {10, 5}}, {}}};
        PlotView view;
        view.resize(300, 200);
        view.setTitles(title, QStringLiteral("s"), QStringLiteral("position"));
        view.setData(&lines);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = view.grab().toImage();
        // The legend's sample of the line's colour sits in the title's row.
        const QColor color = QColor::fromHsl(210, 200, 90);
        const int rowBottom = int(view.plotArea().top() * picture.devicePixelRatio());
        bool found = false;
        for (int y = 0; y < rowBottom && !found; ++y)
            for (int x = 0; x < picture.width() && !found; ++x)
                found = picture.pixelColor(x, y).rgb() == color.rgb();
        QCOMPARE(found, legend);
    }

    // A loop drawn with many more points than pixels: the highlight shows
    // where the highlighted register runs, and only there.
    void theHighlightOfADenseLineCoversItsSegments() {
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {}, {}}};
        for (int i = 0; i < 16000; ++i) {
            lines.lines[0].points << QPointF(i, i % 2 ? 10 : 0);
            // Rising segments belong to register 3 in the first half, to 5 after.
            lines.lines[0].tags << (i % 2 ? (i < 8000 ? 3 : 5) : 4);
        }
        PlotView view;
        view.resize(400, 240);
        view.setData(&lines);
        view.setHighlightTag(3);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = view.grab().toImage();
        const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
        const auto at = [&](double x) {
            return picture
                .pixelColor((view.toWidget({x, 5}) * picture.devicePixelRatio()).toPoint())
                .rgb();
        };
        QCOMPARE(at(2000), highlight);
        QCOMPARE(at(6000), highlight);
        QVERIFY(at(12000) != highlight);
        // A click there selects the register.
        QSignalSpy clicked(&view, &PlotView::tagClicked);
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toWidget({4000, 5}).toPoint());
        QCOMPARE(clicked.count(), 1);
    }

    void summaryNamesTheRanges() {
        PlotLines lines;
        lines.lines = {{QStringLiteral("X"), {{0, -50}, {4, 250}}, {}}};
        PlotView view;
        view.setTitles(QStringLiteral("X position"), QStringLiteral("Time (s)"),
                       QStringLiteral("Position"));
        view.setSummaryExtra(QStringLiteral("3 moves."));
        view.setData(&lines);
        QCOMPARE(view.accessibleName(), QStringLiteral("X position"));
        QCOMPARE(view.accessibleDescription(),
                 QStringLiteral("X position. Time (s) from 0.00 to 4.00, Position from -50 to "
                                "250. 3 moves."));
        view.setData(nullptr);
        QVERIFY(view.accessibleDescription().contains(QStringLiteral("Nothing drawn.")));
    }
};

QTEST_MAIN(TestPlotView)
#include "tst_plot_view.moc"

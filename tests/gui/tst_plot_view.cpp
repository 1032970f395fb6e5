// The plotting widget: round ticks, what a click on a line selects, the
// highlight, zoom and pan, and the summary a screen reader gets.
#include <QSignalSpy>
#include <QtTest>

#include "TestEnv.h"
#include "widgets/PlotView.h"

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

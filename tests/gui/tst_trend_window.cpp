// The live trend window on the offscreen desktop: poll replies arrive and are
// drawn, pause and a hidden window stop repaints, zoom of one plot moves the
// other, and the export writes exactly the shown samples or nothing at all.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "link/StatusDisplay.h"
#include "operation/TrendBuffer.h"
#include "operation/TrendRecorder.h"
#include "operation/ui/FrmTrend.h"
#include "widgets/PlotView.h"

using namespace kx4;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Whether a colour close to `color` is in the square around `at` (widget
// coordinates; the picture may have more pixels than the widget).
bool colorNear(const QImage& image, QPoint at, const QColor& color) {
    const QPoint centre = (QPointF(at) * image.devicePixelRatio()).toPoint();
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (!image.rect().contains(p)) continue;
            const QColor c = image.pixelColor(p);
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) +
                    qAbs(c.blue() - color.blue()) <
                40)
                return true;
        }
    return false;
}

}  // namespace

class TestTrendWindow : public QObject {
    Q_OBJECT

    struct Rig {
        StatusDisplay status;
        TrendBuffer buffer;
        TrendRecorder recorder{status, buffer};
        kx4test::RecordingPrompter prompter;
        FrmTrend window{buffer, recorder, prompter};
    };

private slots:
    void initTestCase() { kx4test::isolateSettings(); }

    void repliesAreDrawnAndPauseOrHidingStopsRepaints() {
        Rig rig;
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        PaintCounter counter(rig.window.plotPosition);

        // A jog of X seen through the polls, Y standing still.
        for (int i = 0; i < 20; ++i) {
            rig.status.setPosition(0, QString::number(i * 100));
            rig.status.setPosition(1, QStringLiteral("5"));
            rig.status.setSpeed(0, QStringLiteral("2000"));
            rig.status.setSpeed(1, QStringLiteral("0"));
            QTest::qWait(5);
        }
        QTRY_VERIFY(counter.paints > 0);
        // Never more repaints than polls.
        QVERIFY2(counter.paints <= 20, qPrintable(QString::number(counter.paints)));
        QCOMPARE(rig.window.plotPosition->accessibleDescription().contains(
                     QStringLiteral("Nothing drawn")),
                 false);
        // The newest X position is drawn where it belongs.
        const QImage picture = rig.window.plotPosition->grab().toImage();
        const TrendSample last = rig.buffer.sample(0, rig.buffer.count(0) - 1);
        QCOMPARE(last.position, 1900.0);
        const QPoint at = rig.window.plotPosition->toWidget({last.time, 1900}).toPoint();
        const QPoint middle =
            rig.window.plotPosition
                ->toWidget({rig.buffer.sample(0, 10).time, rig.buffer.sample(0, 10).position})
                .toPoint();
        // The first series' colour of the plotting widget on a light palette.
        const QColor xColor = QColor::fromHsl(210, 200, 90);
        QVERIFY(colorNear(picture, at, xColor));
        QVERIFY(colorNear(picture, middle, xColor));

        // Paused: samples still recorded, nothing repainted, the plot stays.
        QTest::mouseClick(rig.window.cmdPause, Qt::LeftButton);
        QVERIFY(rig.window.paused());
        QCOMPARE(rig.window.cmdPause->text(), QStringLiteral("Resume"));
        QTest::qWait(30);
        const int beforePause = counter.paints;
        for (int i = 0; i < 10; ++i) {
            rig.status.setPosition(0, QString::number(5000 + i));
            QTest::qWait(5);
        }
        QTest::qWait(50);
        QCOMPARE(counter.paints, beforePause);
        QCOMPARE(rig.buffer.count(0), 30);
        // A repaint the desktop asks for still shows the paused picture.
        QCOMPARE(rig.window.plotPosition->toWidget({0, 5009}).y() <
                     rig.window.plotPosition->plotArea().top(),
                 true);

        // Resumed: the new samples come in.
        QTest::mouseClick(rig.window.cmdPause, Qt::LeftButton);
        QVERIFY(!rig.window.paused());
        QTRY_VERIFY(counter.paints > beforePause);
        QVERIFY(rig.window.plotPosition->toWidget({0, 5009}).y() >=
                rig.window.plotPosition->plotArea().top() - 1);

        // Hidden: no repaints either.
        rig.window.hide();
        QTest::qWait(30);
        const int beforeHide = counter.paints;
        for (int i = 0; i < 10; ++i) {
            rig.status.setPosition(0, QString::number(i));
            QTest::qWait(5);
        }
        QTest::qWait(50);
        QCOMPARE(counter.paints, beforeHide);
    }

    // Ten minutes on 600-odd pixel columns: a poll moves the newest sample by
    // a small part of a column, so a second of polls gives one or two
    // repaints, not 32, and the last poll is still drawn within a second.
    void longTrendRepaintsOncePerPixelColumn() {
        Rig rig;
        for (int i = 0; i < TrendBuffer::kCapacity; ++i)
            rig.buffer.addPosition(0, -TrendBuffer::kSpanSeconds + i / 32.0, i % 1000);
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QTest::qWait(50);
        PaintCounter counter(rig.window.plotPosition);
        for (int i = 0; i < 32; ++i) {
            rig.status.setPosition(0, QString::number(5000 + i));
            QTest::qWait(31);
        }
        QVERIFY2(counter.paints >= 1 && counter.paints <= 3,
                 qPrintable(QString::number(counter.paints)));
        // The newest poll is drawn: the range reaches its value.
        QTRY_VERIFY_WITH_TIMEOUT(rig.window.plotPosition->toWidget({0, 5031}).y() >=
                                     rig.window.plotPosition->plotArea().top() - 1,
                                 1500);
    }

    void runStretchesAreShadedAndZoomMovesBothPlots() {
        Rig rig;
        rig.buffer.addPosition(0, 0.0, 0);
        rig.buffer.setRunning(0, 2.0, true);
        rig.buffer.addPosition(0, 5.0, 10);
        rig.buffer.setRunning(0, 6.0, false);
        rig.buffer.addPosition(0, 10.0, 20000);
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        PlotView* position = rig.window.plotPosition;
        const QImage picture = position->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const int y = int((position->plotArea().center().y() + 20) * ratio);
        const QColor inRun = picture.pixelColor(int(position->toWidget({4.0, 0}).x() * ratio), y);
        const QColor outside = picture.pixelColor(int(position->toWidget({8.0, 0}).x() * ratio), y);
        QVERIFY2(inRun != outside, "the run of X is shaded");
        // Position labels ("20,000") are wider than speed labels; the time axes line up.
        QCOMPARE(rig.window.plotSpeed->plotArea().left(), position->plotArea().left());
        QCOMPARE(rig.window.plotSpeed->toWidget({4.0, 0}).x(), position->toWidget({4.0, 0}).x());

        // Wheel zoom on the position plot: the speed plot shows the same time.
        const QPoint centre = position->plotArea().center().toPoint();
        QWheelEvent wheel(centre, position->mapToGlobal(centre), {}, {0, 240}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(position, &wheel);
        QVERIFY(position->xRange());
        QCOMPARE(rig.window.plotSpeed->xRange(), position->xRange());
        // The cursor reads out the value under the mouse.
        QTest::mouseMove(position, centre);
        QTRY_VERIFY(!rig.window.lblReadout->text().isEmpty());
        QTest::mouseClick(rig.window.cmdFollow, Qt::LeftButton);
        QVERIFY(!position->xRange());
        QVERIFY(!rig.window.plotSpeed->xRange());
    }

    void exportWritesTheShownRowsExactly() {
        Rig rig;
        rig.buffer.addPosition(0, 1.0, 10.5);
        rig.buffer.setSpeed(0, 400);
        rig.buffer.addPosition(1, 1.0, -2);
        rig.buffer.addPosition(0, 2.25, 20);
        rig.buffer.setSpeed(0, 0);
        rig.buffer.addPosition(0, 3.5, 20.125);
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("trend.csv"));
        QVERIFY(rig.window.SaveCsvTo(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("axis,time_s,position,speed\n"
                                            "X,1.000,10.5,400\n"
                                            "X,2.250,20,0\n"
                                            "X,3.500,20.125,0\n"
                                            "Y,1.000,-2,0\n"));
        file.close();

        // Zoomed in: only the shown time.
        rig.window.plotPosition->setXRange(2.0, 3.0);
        QVERIFY(rig.window.SaveCsvTo(csv));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("axis,time_s,position,speed\n"
                                            "X,2.250,20,0\n"));
        file.close();

        // Paused: samples after the pause are not shown, so not exported.
        rig.window.plotPosition->resetXRange();
        rig.window.setPaused(true);
        rig.buffer.addPosition(0, 4.0, 99);
        QVERIFY(rig.window.SaveCsvTo(csv));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("99"));
        file.close();

        const QString png = dir.filePath(QStringLiteral("trend.png"));
        QVERIFY(rig.window.SavePngTo(png));
        QImage saved(png);
        QCOMPARE(saved.size(), rig.window.fraPlots->size() * rig.window.devicePixelRatio());

        // A folder that is not there: said so, and no file left behind.
        const QString bad = dir.filePath(QStringLiteral("missing/trend.csv"));
        rig.prompter.expect();
        QVERIFY(!rig.window.SaveCsvTo(bad));
        QCOMPARE(rig.prompter.shown.size(), 1);
        QVERIFY(rig.prompter.shown[0].startsWith(
            QStringLiteral("The trend could not be saved to ") + bad));
        QVERIFY(!QFile::exists(bad));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({QStringLiteral("trend.csv"), QStringLiteral("trend.png")}));
    }
};

QTEST_MAIN(TestTrendWindow)
#include "tst_trend_window.moc"

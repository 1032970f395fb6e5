// The trend's rings: what is kept across wrap-around and the ten-minute span,
// how speeds and run states join the samples, the fixed memory, and that the
// recorder takes the values the poll replies show.
#include <QSignalSpy>
#include <QtTest>

#include "link/StatusDisplay.h"
#include "operation/TrendBuffer.h"
#include "operation/TrendRecorder.h"

using namespace kx4;

class TestTrendBuffer : public QObject {
    Q_OBJECT
private slots:
    // Samples at a given rate for a given time: how many stay and which is oldest.
    void keepsTheNewestWithinSpanAndRing_data() {
        QTest::addColumn<int>("pollsPerSecond");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("oldestIndex");  // of the samples added, counted from 0
        QTest::newRow("fewer than the ring") << 32 << 100 << 100 << 0;
        QTest::newRow("ring exactly full") << 32 << 19200 << 19200 << 0;
        // At 32 a second the span holds 19201 samples (both ends), the ring 19200.
        QTest::newRow("wrapped once") << 32 << 19200 + 5 << 19200 << 5;
        QTest::newRow("wrapped three times") << 32 << 3 * 19200 + 7 << 19200 << 2 * 19200 + 7;
        // Slow polls: the span, not the ring, limits what is kept.
        QTest::newRow("slow polls, older than ten minutes dropped") << 4 << 4000 << 2401 << 1599;
        QTest::newRow("faster than the ring holds ten minutes") << 64 << 40000 << 19200 << 20800;
    }
    void keepsTheNewestWithinSpanAndRing() {
        QFETCH(int, pollsPerSecond);
        QFETCH(int, samples);
        QFETCH(int, kept);
        QFETCH(int, oldestIndex);
        TrendBuffer buffer;
        for (int i = 0; i < samples; ++i) buffer.addPosition(0, double(i) / pollsPerSecond, i);
        QCOMPARE(buffer.count(0), kept);
        QCOMPARE(buffer.count(1), 0);
        QCOMPARE(buffer.sample(0, 0).position, double(oldestIndex));
        QCOMPARE(buffer.sample(0, kept - 1).position, double(samples - 1));
        // In order of time throughout, with no gap.
        for (int i = 1; i < kept; ++i)
            QCOMPARE(buffer.sample(0, i).position, buffer.sample(0, i - 1).position + 1);
        QVERIFY(buffer.newestTime() - buffer.sample(0, 0).time <= TrendBuffer::kSpanSeconds);
    }

    void speedJoinsTheNewestSampleOfItsAxis() {
        TrendBuffer buffer;
        buffer.setSpeed(0, 50);  // before any position: kept for the first sample
        buffer.addPosition(0, 0.0, 10);
        buffer.addPosition(1, 0.0, -3);
        buffer.setSpeed(1, 700);
        buffer.addPosition(0, 0.5, 20);
        buffer.setSpeed(0, 900);
        buffer.addPosition(0, 1.0, 30);  // no speed yet: the last one stands
        QCOMPARE(buffer.sample(0, 0).speed, 50.0);
        QCOMPARE(buffer.sample(0, 1).speed, 900.0);
        QCOMPARE(buffer.sample(0, 2).speed, 900.0);
        QCOMPARE(buffer.sample(1, 0).speed, 700.0);
        QCOMPARE(buffer.sample(1, 0).position, -3.0);
        QCOMPARE(buffer.indexAtOrAfter(0, 0.5), 1);
        QCOMPARE(buffer.indexAtOrAfter(0, 0.6), 2);
        QCOMPARE(buffer.indexAtOrAfter(0, 2.0), 3);
    }

    void runStretchesOpenCloseAndAge() {
        TrendBuffer buffer;
        buffer.setRunning(0, 1.0, true);
        buffer.setRunning(0, 1.5, true);  // no change: no new stretch
        buffer.setRunning(0, 3.0, false);
        buffer.setRunning(1, 2.0, true);
        buffer.addPosition(0, 4.0, 0);
        QList<TrendRun> x = buffer.runs(0);
        QCOMPARE(x.size(), 1);
        QCOMPARE(x[0].from, 1.0);
        QCOMPARE(x[0].to, 3.0);
        QVERIFY(!x[0].open);
        // Still running: the stretch reaches to the newest time.
        QList<TrendRun> y = buffer.runs(1);
        QCOMPARE(y.size(), 1);
        QVERIFY(y[0].open);
        QCOMPARE(y[0].to, 4.0);
        // Ten minutes later the closed stretch is gone; the open one is cut at the span.
        buffer.addPosition(0, 4.0 + TrendBuffer::kSpanSeconds, 0);
        QCOMPARE(buffer.runs(0).size(), 0);
        y = buffer.runs(1);
        QCOMPARE(y.size(), 1);
        QCOMPARE(y[0].from, 4.0);
        QCOMPARE(y[0].to, 604.0);
        // More stretches than the ring holds: the newest stay.
        for (int i = 0; i < TrendBuffer::kRunCapacity + 10; ++i) {
            buffer.setRunning(0, 605.0 + i * 0.1, true);
            buffer.setRunning(0, 605.05 + i * 0.1, false);
        }
        x = buffer.runs(0);
        QCOMPARE(x.size(), TrendBuffer::kRunCapacity);
        QCOMPARE(x.last().from, 605.0 + (TrendBuffer::kRunCapacity + 9) * 0.1);
    }

    void memoryIsFixedAndUnderFiveMegabytes() {
        static_assert(TrendBuffer::memoryBytes() < 5u * 1024 * 1024);
        QVERIFY(TrendBuffer::kCapacity >= TrendBuffer::kSpanSeconds * 32);
        qInfo("ten minutes of both axes: %zu bytes", TrendBuffer::memoryBytes());
    }

    void recorderTakesWhatTheRepliesShow() {
        StatusDisplay status;
        TrendBuffer buffer;
        TrendRecorder recorder(status, buffer);
        QSignalSpy recorded(&recorder, &TrendRecorder::recorded);
        status.setPosition(0, QStringLiteral("-1,234.50"));
        status.setSpeed(0, QStringLiteral("8000"));
        status.setPosition(1, QStringLiteral("garbage"));  // not a number: skipped
        status.showLamp(LampGroup::Run, 1, true);
        status.showLamp(LampGroup::Error, 0, true);  // not a run lamp
        QCOMPARE(recorded.count(), 1);
        QCOMPARE(buffer.count(0), 1);
        QCOMPARE(buffer.sample(0, 0).position, -1234.5);
        QCOMPARE(buffer.sample(0, 0).speed, 8000.0);
        QCOMPARE(buffer.count(1), 0);
        QVERIFY(buffer.running(1));
        QVERIFY(!buffer.running(0));
    }
};

QTEST_GUILESS_MAIN(TestTrendBuffer)
#include "tst_trend_buffer.moc"

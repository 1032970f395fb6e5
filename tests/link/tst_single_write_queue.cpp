// The single-write queue on its own: jobs made while one runs wait their
// turn, never nested, in the order made, the newest per key only.
#include <QtTest>

#include <memory>

#include "base/EventWait.h"
#include "link/SingleWriteQueue.h"

using namespace kx4;

class TestSingleWriteQueue : public QObject {
    Q_OBJECT
private slots:
    void changesDuringAJobWaitTheirTurn();
    void jobOfAGoneContextIsDropped();
};

void TestSingleWriteQueue::changesDuringAJobWaitTheirTurn() {
    SingleWriteQueue queue;
    QStringList ran;
    int depth = 0;
    int deepest = 0;
    // A job that waits like a register write, letting timers run meanwhile.
    const auto job = [&](const QString& name) {
        return [&, name] {
            deepest = std::max(deepest, ++depth);
            ran << name;
            WaitFor(40);
            --depth;
        };
    };
    QTimer::singleShot(5, [&] { queue.enqueue("228", job("228 second")); });
    QTimer::singleShot(10, [&] { queue.enqueue("241", job("241")); });
    QTimer::singleShot(15, [&] {
        queue.enqueue("228", job("228 newest"));
        QCOMPARE(queue.waiting(), 2);
    });

    queue.enqueue("228", job("228 first"));

    // The newest change of 228 replaced the waiting one and came after 241.
    QCOMPARE(ran, (QStringList{"228 first", "241", "228 newest"}));
    QCOMPARE(deepest, 1);
    QVERIFY(!queue.busy());
    QCOMPARE(queue.waiting(), 0);
}

void TestSingleWriteQueue::jobOfAGoneContextIsDropped() {
    SingleWriteQueue queue;
    QStringList ran;
    auto window = std::make_unique<QObject>();
    QTimer::singleShot(5, [&] {
        queue.enqueue(
            "row 3", [&] { ran << "row 3"; }, window.get());
        window.reset();  // closed while its write waits
        queue.enqueue("row 4", [&] { ran << "row 4"; });
    });
    queue.enqueue("row 2", [&] {
        ran << "row 2";
        WaitFor(20);
    });
    QCOMPARE(ran, (QStringList{"row 2", "row 4"}));
}

QTEST_GUILESS_MAIN(TestSingleWriteQueue)
#include "tst_single_write_queue.moc"

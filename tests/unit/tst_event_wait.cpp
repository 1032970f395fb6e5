// The waits of the user-interface thread sleep while nothing they wait for
// happens, also when a modal box or another wait runs inside them after
// their condition came true.
#include <QtTest>

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <functional>

#include "base/EventWait.h"

using namespace kx4;

class TestEventWait : public QObject {
    Q_OBJECT
private slots:
    void innerLoopOfAFinishedWaitSleeps_data();
    void innerLoopOfAFinishedWaitSleeps();
    void waitEndsWhenItsConditionComesTrue();
    void waitEndsAtItsTimeOut();
};

using InnerLoop = std::function<void()>;
Q_DECLARE_METATYPE(InnerLoop)

void TestEventWait::innerLoopOfAFinishedWaitSleeps_data() {
    QTest::addColumn<InnerLoop>("inner");
    // Each inner loop lasts 300 ms and brings two or three events of its own.
    QTest::newRow("modal box") << InnerLoop([] {
        QDialog box;
        QTimer::singleShot(300, &box, &QDialog::accept);
        box.exec();
    });
    QTest::newRow("nested wait") << InnerLoop([] { WaitFor(300); });
}

void TestEventWait::innerLoopOfAFinishedWaitSleeps() {
    QFETCH(InnerLoop, inner);
    bool done = false;
    bool innerEnded = false;
    int wakeUps = 0;
    bool counting = false;
    QObject counter;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &counter,
            [&] { wakeUps += counting ? 1 : 0; });
    // The inner loop opens inside the wait; the wait's condition comes true
    // while it is open.
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(20, [&] {
            done = true;
            counting = true;
        });
        inner();
        counting = false;
        innerEnded = true;
    });

    QVERIFY(WaitUntil([&] { return done; }, 5000));
    QVERIFY(innerEnded);
    // A loop that was woken for nothing would count thousands in 270 ms.
    QVERIFY2(wakeUps < 50, qPrintable(QString::number(wakeUps)));
}

void TestEventWait::waitEndsWhenItsConditionComesTrue() {
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(WaitUntil([&] { return done; }, 5000));
    QVERIFY(clock.elapsed() < 4000);
}

void TestEventWait::waitEndsAtItsTimeOut() {
    QVERIFY(!WaitUntil([] { return false; }, 30));
}

QTEST_MAIN(TestEventWait)
#include "tst_event_wait.moc"

#include "base/EventWait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace kx4 {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done && done()) return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (done) {
        // aboutToBlock comes after the pending events of one pass were handled:
        // the moment to look at the flags before the thread sleeps again. It
        // comes from every loop of the thread, also from a modal box or another
        // wait opened inside this one; only the passes of this wait's own loop
        // count, and it is quit once. Quitting from an inner loop's pass would
        // wake that loop again at once, and it would spin.
        const int ownLevel = QThread::currentThread()->loopLevel() + 1;
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop, &done, ownLevel] {
                             if (QThread::currentThread()->loopLevel() != ownLevel) return;
                             if (done()) loop.quit();
                         });
    }
    timer.start(qMax(0, timeoutMs));
    loop.exec();
    return done ? done() : true;
}

void WaitFor(int milliseconds) {
    WaitUntil({}, milliseconds);
}

}  // namespace kx4

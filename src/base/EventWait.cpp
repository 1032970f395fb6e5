#include "base/EventWait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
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
        // the moment to look at the flags before the thread sleeps again.
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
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

#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kx4cli {

// Ctrl-C (SIGINT) as a Qt signal. The signal handler only writes a byte to a
// pipe, the one thing it may safely do; the event loop reads it and emits
// interrupted(). A second Ctrl-C ends the program at once.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject* parent = nullptr);
    ~InterruptWatcher() override;

    bool isInterrupted() const { return interrupted_; }

signals:
    void interrupted();

private:
    void onReadable();

    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool interrupted_ = false;
};

}  // namespace kx4cli

#pragma once

#include <QObject>

class QSocketNotifier;

namespace kx4sim {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal, so that the simulator
// removes its link and ends cleanly when a script stops it.
class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent);
    ~SignalWatcher() override;

signals:
    void stopRequested();

private:
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kx4sim

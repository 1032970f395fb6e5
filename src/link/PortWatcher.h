#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <array>
#include <functional>

#include "link/PortMap.h"

namespace kx4 {

// Tells when the device of a port number appears or disappears (an adapter
// plugged in or pulled out): it watches the folders that hold the mapped
// devices and compares which of them exist after every change there.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    // deviceOf(n) is the device path of port n (1 to 16).
    explicit PortWatcher(std::function<QString(int)> deviceOf, QObject* parent = nullptr);

    // Takes the present devices as known and starts watching.
    void start();
    // Compares again now (also called on every change in a watched folder).
    void rescan();

signals:
    void arrived(int portNumber);
    void removed(int portNumber);

private:
    std::function<QString(int)> deviceOf_;
    QFileSystemWatcher watcher_;
    std::array<bool, PortMap::kPortCount + 1> present_{};
};

}  // namespace kx4

/*
 * Reports ports whose device appears or disappears. start records which mapped devices exist and
 * watches the folders that hold them. Each change in a watched folder calls rescan, which checks
 * every device again and emits one signal for each port that changed.
 */
#include "link/PortWatcher.h"

#include <QFileInfo>

namespace kx4 {

PortWatcher::PortWatcher(std::function<QString(int)> deviceOf, QObject* parent)
    : QObject(parent), deviceOf_(std::move(deviceOf)) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PortWatcher::rescan);
}

void PortWatcher::start() {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    QStringList folders;
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        const QFileInfo device(deviceOf_(n));
        present_[n] = device.exists();
        const QString folder = device.absolutePath();
        // Only existing folders can be watched, and ports that share a folder add it once.
        if (!folders.contains(folder) && QFileInfo(folder).isDir()) folders << folder;
    }
    if (!folders.isEmpty()) watcher_.addPaths(folders);
}

void PortWatcher::rescan() {
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        const bool now = QFileInfo::exists(deviceOf_(n));
        if (now == present_[n]) continue;
        present_[n] = now;
        if (now)
            emit arrived(n);
        else
            emit removed(n);
    }
}

}  // namespace kx4

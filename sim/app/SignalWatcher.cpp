/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the process and reads them from a non-blocking signalfd
 * that a QSocketNotifier watches. A stop therefore arrives as stopRequested on the event loop
 * rather than in an asynchronous handler.
 */
#include "SignalWatcher.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace kx4sim {

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    // Blocked signals are delivered through the descriptor instead.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info{};
        // Drains every pending siginfo record, so a burst of signals still yields a single
        // stopRequested.
        while (::read(fd_, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        emit stopRequested();
    });
}

SignalWatcher::~SignalWatcher() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kx4sim

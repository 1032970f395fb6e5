/*
 * Turns SIGINT into a Qt signal through a pipe. The handler writes one byte to the write end. A
 * socket notifier on the read end calls onReadable in the event loop, which drains the pipe and
 * emits interrupted() only the first time.
 */
#include "InterruptWatcher.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace kx4cli {

namespace {

// The handler can reach nothing but a static: the write end of the pipe.
int g_writeEnd = -1;  // NOLINT: needed by the signal handler

void onSigint(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1);
}

}  // namespace

InterruptWatcher::InterruptWatcher(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, no handler is installed and Ctrl-C keeps its default action.
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_writeEnd = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &InterruptWatcher::onReadable);
    struct sigaction action {};
    action.sa_handler = onSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
}

InterruptWatcher::~InterruptWatcher() {
    ::signal(SIGINT, SIG_DFL);
    // The handler is reset before the descriptors are closed, so it never writes to a closed one.
    g_writeEnd = -1;
    notifier_.reset();
    for (const int fd : fds_)
        if (fd >= 0) ::close(fd);
}

void InterruptWatcher::onReadable() {
    char buffer[16];
    while (::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
    if (interrupted_) return;
    interrupted_ = true;
    emit interrupted();
}

}  // namespace kx4cli

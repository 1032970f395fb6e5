/*
 * Reads a whole data file into memory. The path, or standard input for "-", is opened without
 * blocking, then fstat chooses how to read it. A regular file is made blocking again and read to
 * its end in one call. A pipe or terminal is read in a local event loop driven by a socket
 * notifier, so the InterruptWatcher's signal can end the wait. Failures become one line with the
 * system's text for the kept errno.
 */
#include "DataInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "InterruptWatcher.h"
#include "base/Messages.h"

namespace kx4cli {

namespace {

const QString kStandardInput = QStringLiteral("-");

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

QString readError(const QString& path, const QString& reason) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(DataInputName(path), kx4::LoadMessage(kx4::kFileReadError), reason);
}

// Reads what the descriptor has now; false at its end or on an error.
bool takeAvailable(int fd, QByteArray* bytes, int* failure) {
    char buffer[4096];
    for (;;) {
        // Repeats until read gives 0 (end: false with *failure untouched), EAGAIN (drained for
        // now: true) or another error (false with errno kept); EINTR only retries.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes->append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n < 0) *failure = errno;
        return false;
    }
}

// A pipe or a terminal: read as its writer writes, until its end or Ctrl-C.
bool readStream(int fd, const InterruptWatcher& interrupt, QByteArray* bytes, int* failure,
                bool* interrupted) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    bool ended = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        if (takeAvailable(fd, bytes, failure)) return;
        ended = true;
        loop.quit();
    });
    QObject::connect(&interrupt, &InterruptWatcher::interrupted, &loop, &QEventLoop::quit);
    // An interrupt that came before the loop starts would not reach it, so it is checked here.
    if (interrupt.isInterrupted()) {
        *interrupted = true;
        return false;
    }
    loop.exec();
    *interrupted = !ended;
    return ended && *failure == 0;
}

}  // namespace

QString DataInputName(const QString& path) {
    return path == kStandardInput ? QStringLiteral("standard input") : path;
}

bool ReadDataInput(const QString& path, const InterruptWatcher& interrupt, QByteArray* bytes,
                   QString* error, bool* interrupted) {
    *interrupted = false;
    const bool standardInput = path == kStandardInput;
    // A named pipe opened for reading waits for its writer in the open
    // itself; without blocking the open returns and the wait is the loop's.
    const int fd = standardInput ? STDIN_FILENO
                                 : ::open(QFile::encodeName(path).constData(),
                                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = readError(path, systemError(errno));
        return false;
    }
    struct stat info {};
    int failure = 0;
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (S_ISDIR(info.st_mode)) {
        failure = EISDIR;
    } else if (S_ISREG(info.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // In blocking mode, one call reads a regular file to its end; success needs that end,
        // which is a false return, with no error kept.
        ok = !takeAvailable(fd, bytes, &failure) && failure == 0;
    } else {
        ok = readStream(fd, interrupt, bytes, &failure, interrupted);
    }
    if (!standardInput) ::close(fd);
    // An interrupt prints nothing here. Any other failure without a kept number uses EIO's text.
    if (!ok && !*interrupted) *error = readError(path, systemError(failure ? failure : EIO));
    return ok;
}

}  // namespace kx4cli

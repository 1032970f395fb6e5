#include "StdinReader.h"

#include <errno.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>

namespace kx4sim {

StdinReader::StdinReader(QObject* parent)
    : QObject(parent), notifier_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &StdinReader::readPending);
}

void StdinReader::readPending() {
    std::array<char, 1024> buf{};
    const ssize_t n = ::read(STDIN_FILENO, buf.data(), buf.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // End of input (or a background start with no input): the simulator
        // keeps running and is stopped by a signal instead.
        notifier_->setEnabled(false);
        return;
    }
    partial_.append(buf.data(), int(n));
    qsizetype end = 0;
    while ((end = partial_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(partial_.left(end)).trimmed();
        partial_.remove(0, end + 1);
        if (!line.isEmpty()) emit lineRead(line);
    }
}

}  // namespace kx4sim

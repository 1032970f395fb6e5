/*
 * Plays the controller's end of a pseudo-terminal for the simulator. open creates the pair, sets
 * the slave raw at the chosen speed and makes the master non-blocking; from then on a socket
 * notifier calls readPending whenever the master has bytes, and these leave as the received
 * signal. A read that fails with anything but EINTR or EAGAIN turns the notifier off, and the
 * single-shot retry timer turns it back on after RetryMs. write pushes bytes into the master and
 * waits briefly when it is full. hangUp stops the notifier and the timer and closes both
 * descriptors, and the destructor calls it.
 */
#include "PtyPort.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <utility>

namespace kx4sim {

namespace {

// Pairs each termios speed code with its rate in bits per second; speedCode searches it by rate
// and lineRate by code.
constexpr std::array<std::pair<speed_t, int>, 5> Rates{{
    {B9600, 9600},
    {B19200, 19200},
    {B38400, 38400},
    {B57600, 57600},
    {B115200, 115200},
}};

speed_t speedCode(int baud) {
    for (const auto& [code, rate] : Rates) {
        if (rate == baud) return code;
    }
    // A rate missing from the table opens the pty at 9600.
    return B9600;
}

// While nobody holds the slave, reads give EIO; try again at this pace.
constexpr int RetryMs = 50;
// How long write waits for room in a full master before it drops the bytes not yet written.
constexpr int WriteWaitMs = 100;

}  // namespace

PtyPort::PtyPort(QObject* parent) : QObject(parent), retry_(new QTimer(this)) {
    retry_->setInterval(RetryMs);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, [this] {
        if (notifier_) notifier_->setEnabled(true);
    });
}

PtyPort::~PtyPort() {
    hangUp();
}

bool PtyPort::open(int baud, QString* error) {
    std::array<char, 256> name{};
    if (openpty(&master_, &slave_, name.data(), nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name.data());
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, speedCode(baud));
    cfsetospeed(&tio, speedCode(baud));
    tcsetattr(slave_, TCSANOW, &tio);
    // The master is non-blocking so the read loop in readPending ends with EAGAIN once drained
    // instead of blocking the event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyPort::readPending);
    return true;
}

int PtyPort::lineRate() const {
    termios tio{};
    // Both ends share one termios, so reading it from the master shows the speed the host set; 0
    // when closed or when the code is not in Rates.
    if (master_ < 0 || tcgetattr(master_, &tio) != 0) return 0;
    const speed_t code = cfgetospeed(&tio);
    for (const auto& [c, rate] : Rates) {
        if (c == code) return rate;
    }
    return 0;
}

void PtyPort::readPending() {
    std::array<char, 512> buf{};
    for (;;) {
        // Reads in pieces of up to 512 bytes until the master is empty, emitting each piece on its
        // own.
        const ssize_t n = ::read(master_, buf.data(), buf.size());
        if (n > 0) {
            emit received(QByteArray(buf.data(), int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        // EIO: no slave open at the moment. Poll again later.
        notifier_->setEnabled(false);
        retry_->start();
        return;
    }
}

void PtyPort::write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n =
            ::write(master_, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{master_, POLLOUT, 0};
            // A timeout or a poll error ends the write, and the rest of the bytes are lost.
            if (poll(&p, 1, WriteWaitMs) <= 0) return;  // nobody drains it: drop the rest
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

void PtyPort::hangUp() {
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    retry_->stop();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    // -1 marks both ends closed, so isOpen turns false and a second hangUp closes nothing.
    master_ = slave_ = -1;
}

}  // namespace kx4sim

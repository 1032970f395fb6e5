/*
 * Opens a pseudo-terminal pair in the constructor, sets the slave side raw, and watches the
 * non-blocking master with a socket notifier. onReadable splits incoming bytes into lines at each
 * carriage return, records each line, and writes every responder reply back with a carriage
 * return. hangUp closes both descriptors; the destructor calls it.
 */
#include "PtyPeer.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <QSocketNotifier>

namespace kx4test {

PtyPeer::PtyPeer(QObject* parent) : QObject(parent) {
    char name[128] = {};
    // On failure both descriptors stay -1 and the path stays empty, so send and hangUp do nothing.
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    path_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyPeer::onReadable);
}

PtyPeer::~PtyPeer() {
    hangUp();
    if (slave_ >= 0) ::close(slave_);
}

void PtyPeer::send(const QByteArray& bytes) {
    if (master_ >= 0) [[maybe_unused]]
        auto n = ::write(master_, bytes.constData(), size_t(bytes.size()));
}

void PtyPeer::hangUp() {
    if (master_ < 0) return;
    notifier_->setEnabled(false);
    ::close(master_);
    master_ = -1;
    // Our own slave descriptor would keep the line alive.
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
}

void PtyPeer::onReadable() {
    char buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
        // Only a carriage return ends a line; line feeds are kept, and bytes after the last
        // carriage return wait in line_ for the next read.
        if (buffer[i] != '\r') {
            line_.append(buffer[i]);
            continue;
        }
        const QString line = QString::fromLatin1(line_);
        line_.clear();
        received << line;
        if (!responder_) continue;
        for (const QString& reply : responder_(line)) send(reply.toLatin1() + '\r');
    }
}

}  // namespace kx4test

/*
 * Splits writes into lines at each CR and records each line. Each line goes to the responder at
 * once, or after a simulated wire time. The responder's replies are joined with CRs and handed to
 * feed after the reply delay, which appends them to the receive buffer and emits readyRead. Each
 * open increments a counter, so a delayed delivery queued under an earlier opening is dropped.
 */
#include "FakeSerialPort.h"

#include <QTimer>

namespace kx4test {

FakeSerialPort::FakeSerialPort(QObject* parent) : kx4::SerialPort(parent) {}

kx4::SerialPort::OpenResult FakeSerialPort::open(const QString& device, int baudRate) {
    openedDevices << device;
    openedRates << baudRate;
    // A per-device error takes precedence over the general one. Even a failed open is recorded in
    // openedDevices and openedRates.
    if (deviceErrors_.contains(device))
        return {deviceErrors_.value(device), QStringLiteral("fake error")};
    if (openError_ != 0) return {openError_, openErrorText_};
    open_ = true;
    ++openCount_;
    // The counters are reset only when they already exist, so a port without counters stays
    // without them.
    if (counters) counters = kx4::LineCounters{};
    currentRate = baudRate;
    currentDevice = device;
    return {};
}

void FakeSerialPort::close() {
    open_ = false;
}

void FakeSerialPort::setOpenError(int number, const QString& description) {
    openError_ = number;
    openErrorText_ = description;
}

void FakeSerialPort::setOpenErrorFor(const QString& device, int number) {
    deviceErrors_[device] = number;
}

void FakeSerialPort::write(const QByteArray& bytes) {
    if (!open_) return;
    for (const char c : bytes) {
        if (c != '\r') {
            txLine_.append(c);
            continue;
        }
        const QString line = QString::fromLatin1(txLine_);
        txLine_.clear();
        written << line;
        if (!wireTime_) {
            deliver(line);
            continue;
        }
        // The time is ten bit-times per character, CR included, rounded up to whole milliseconds.
        // For example, 8 characters at 9600 baud: 9 × 10000 = 90000, and (90000 + 9599) / 9600 =
        // 10 ms.
        const int wireMs = int((qint64(line.size() + 1) * 10000 + currentRate - 1) / currentRate);
        QTimer::singleShot(wireMs, this, [this, line, opening = openCount_] {
            if (open_ && openCount_ == opening) deliver(line);
        });
    }
}

void FakeSerialPort::deliver(const QString& line) {
    // If a controller rate is set and differs from the current rate, the line is dropped
    // unanswered. A responder that returns no lines also produces no reply.
    if (!responder_ || (controllerRate_ != 0 && controllerRate_ != currentRate)) return;
    const QStringList replies = responder_(line);
    if (replies.isEmpty()) return;
    QByteArray bytesOut;
    for (const QString& reply : replies) bytesOut += reply.toLatin1() + '\r';
    QTimer::singleShot(replyDelayMs_, this, [this, bytesOut] {
        if (open_) feed(bytesOut);
    });
}

QByteArray FakeSerialPort::readAll() {
    QByteArray out;
    // swap hands out the whole buffer and leaves rx_ empty in one step.
    out.swap(rx_);
    return out;
}

void FakeSerialPort::discardBuffers() {
    rx_.clear();
}

void FakeSerialPort::feed(const QByteArray& bytes) {
    rx_ += bytes;
    emit readyRead();
}

void FakeSerialPort::receiveBreak() {
    if (!counters) counters = kx4::LineCounters{};
    ++counters->breaks;
    // The break creates the counters if they are absent, then delivers a single NUL byte as
    // received data.
    feed(QByteArray(1, '\0'));
}

void FakeSerialPort::unplug() {
    open_ = false;
    emit hungUp();
}

}  // namespace kx4test

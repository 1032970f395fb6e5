#include "link/serial/QtSerialPort.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <QFileInfo>

namespace kx4 {

namespace {

// FTDI-style adapters hold short replies for up to 16 ms unless asked for
// low latency. Drivers that don't know the request (a pseudo-terminal) refuse
// it, which is fine.
void requestLowLatency(int fd) {
    serial_struct info{};
    if (::ioctl(fd, TIOCGSERIAL, &info) != 0) return;
    info.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &info);
}

// The kernel counts the line's receive errors per port; USB serial drivers
// support the request, a pseudo-terminal refuses it.
std::optional<LineCounters> readCounters(int fd) {
    serial_icounter_struct counts{};
    if (::ioctl(fd, TIOCGICOUNT, &counts) != 0) return std::nullopt;
    LineCounters c;
    c.breaks = quint32(counts.brk);
    c.frames = quint32(counts.frame);
    c.parities = quint32(counts.parity);
    c.overruns = quint32(counts.overrun);
    c.bufferOverruns = quint32(counts.buf_overrun);
    return c;
}

}  // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

SerialPort::OpenResult QtSerialPort::open(const QString& device, int baudRate) {
    if (port_.isOpen()) port_.close();
    hangUpQueued_ = false;
    countersAtOpen_.reset();
    port_.setPortName(device);
    if (!port_.setBaudRate(baudRate))
        return {kBadSetting, QStringLiteral("Invalid property value")};
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
        requestLowLatency(int(port_.handle()));
        countersAtOpen_ = readCounters(int(port_.handle()));
        port_.clearError();
        return {};
    }
    const QSerialPort::SerialPortError error = port_.error();
    const QString detail = port_.errorString();
    port_.clearError();
    if (!QFileInfo::exists(device) || error == QSerialPort::DeviceNotFoundError)
        return {kNoSuchPort, QStringLiteral("Invalid Port Number (%1 does not exist)").arg(device)};
    if (error == QSerialPort::PermissionError) {
        if (!QFileInfo(device).isWritable() || !QFileInfo(device).isReadable())
            return {
                kPortInUse,
                QStringLiteral("Port Already Open (no permission to use %1: add your user to the "
                               "group that owns it, usually \"dialout\", then log in again)")
                    .arg(device)};
        return {kPortInUse,
                QStringLiteral("Port Already Open (%1 is in use by another program)").arg(device)};
    }
    if (error == QSerialPort::UnsupportedOperationError)
        return {kBadSetting, QStringLiteral("Invalid property value (%1)").arg(detail)};
    return {kNoSuchPort, QStringLiteral("Invalid Port Number (%1: %2)").arg(device, detail)};
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

void QtSerialPort::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    qsizetype sent = 0;
    if (port_.bytesToWrite() == 0) {
        // A command line is a few bytes, which the device takes whole: it goes
        // there at once. Through Qt's buffer the write notifier is switched on
        // and off for each line, and each switch wakes the event loop again.
        const ssize_t done = ::write(int(port_.handle()), bytes.constData(), size_t(bytes.size()));
        if (done == bytes.size()) return;
        sent = done > 0 ? qsizetype(done) : 0;
        // A refusal other than a full buffer is left to Qt, which reports it.
    }
    port_.write(bytes.constData() + sent, bytes.size() - sent);
    // The first flush hands the bytes to the kernel and leaves the write
    // notifier on; the second finds nothing left and turns it off.
    port_.flush();
    port_.flush();
}

QByteArray QtSerialPort::readAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void QtSerialPort::discardBuffers() {
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

// QSerialPort::flush() only hands the bytes to the kernel, and close() puts
// back the line settings of the open at once: a line still queued would
// leave at the old rate.
void QtSerialPort::drain() {
    if (!port_.isOpen()) return;
    port_.flush();
    ::tcdrain(int(port_.handle()));
}

// Qt 6 no longer reports break, parity or overrun conditions: the link reads
// them from the kernel's counters instead.
std::optional<LineCounters> QtSerialPort::lineCounters() const {
    if (!port_.isOpen() || !countersAtOpen_) return std::nullopt;
    const std::optional<LineCounters> now = readCounters(int(port_.handle()));
    if (!now) return std::nullopt;
    const LineCounters& open = *countersAtOpen_;
    LineCounters since;
    since.breaks = now->breaks - open.breaks;
    since.frames = now->frames - open.frames;
    since.parities = now->parities - open.parities;
    since.overruns = now->overruns - open.overruns;
    since.bufferOverruns = now->bufferOverruns - open.bufferOverruns;
    return since;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            // A hang-up: close from a queued call (not inside Qt's notifier) and report it once.
            if (!hangUpQueued_ && port_.isOpen()) {
                hangUpQueued_ = true;
                QMetaObject::invokeMethod(this, &QtSerialPort::closeAfterHangUp,
                                          Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
}

void QtSerialPort::closeAfterHangUp() {
    if (!port_.isOpen()) return;
    port_.close();
    emit hungUp();
}

}  // namespace kx4

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

#include "link/LineErrors.h"

namespace kx4 {

// The one serial port of the program, always 8 data bits, no parity, one stop
// bit, no handshaking. The real port wraps QSerialPort; tests use a fake.
class SerialPort : public QObject {
    Q_OBJECT
public:
    // Open failures, numbered as the operator knows them.
    enum OpenErrorNumber {
        kBadSetting = 380,
        kNoSuchPort = 8002,
        kPortInUse = 8005,
    };
    struct OpenResult {
        int error = 0;  // 0 when the port opened
        QString description;
    };

    using QObject::QObject;

    virtual OpenResult open(const QString& device, int baudRate) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Hands the bytes to the system at once, so lines leave in order and on time.
    virtual void write(const QByteArray& bytes) = 0;
    // Everything received and not yet read.
    virtual QByteArray readAll() = 0;
    // Discards what is received and not read, and what is queued and not sent.
    virtual void discardBuffers() = 0;
    // Returns once everything written has left the driver (a pseudo-terminal
    // returns at once; an adapter may still hold a few characters).
    virtual void drain() = 0;
    // The driver's error counters since the port opened; none when the port
    // cannot tell them (a pseudo-terminal).
    virtual std::optional<LineCounters> lineCounters() const = 0;

signals:
    void readyRead();
    // The line hung up (adapter unplugged, device failed); the port has closed itself.
    void hungUp();
};

}  // namespace kx4

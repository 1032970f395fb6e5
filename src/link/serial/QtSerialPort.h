#pragma once

#include <QSerialPort>

#include "link/SerialPort.h"

namespace kx4 {

// The real serial port. Writes leave at once; the first hang-up error closes
// the port and reports the hang-up (Qt would otherwise flood read errors).
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    OpenResult open(const QString& device, int baudRate) override;
    void close() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void discardBuffers() override;
    void drain() override;
    std::optional<LineCounters> lineCounters() const override;

private:
    void onError(QSerialPort::SerialPortError error);
    void closeAfterHangUp();

    QSerialPort port_;
    bool hangUpQueued_ = false;
    std::optional<LineCounters> countersAtOpen_;
};

}  // namespace kx4

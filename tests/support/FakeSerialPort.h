#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <functional>

#include "link/SerialPort.h"

namespace kx4test {

// A scripted serial port: records every line written, answers through a
// responder or by hand, delivers bytes in any chunking, stays silent on
// demand, fails to open with a chosen error, and can be "unplugged".
class FakeSerialPort : public kx4::SerialPort {
    Q_OBJECT
public:
    using Responder = std::function<QStringList(const QString& line)>;

    explicit FakeSerialPort(QObject* parent = nullptr);

    OpenResult open(const QString& device, int baudRate) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void discardBuffers() override;
    void drain() override { ++drains; }
    std::optional<kx4::LineCounters> lineCounters() const override { return counters; }

    // Test controls.
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    void setOpenError(int number, const QString& description = QStringLiteral("fake error"));
    // Per-device open errors, for menus that try several ports.
    void setOpenErrorFor(const QString& device, int number);
    // Replies arrive after this delay (0: on the next event loop pass).
    void setReplyDelay(int milliseconds) { replyDelayMs_ = milliseconds; }
    // Only answer at this baud rate (0: any rate).
    void setControllerRate(int rate) { controllerRate_ = rate; }
    // A line reaches the controller ten bit-times per character after it was
    // written, and only if the port is then still open at the rate it was
    // written at (as on a pseudo-terminal, whose drain returns at once).
    void setWireTime(bool on) { wireTime_ = on; }
    // Delivers bytes as received data now.
    void feed(const QByteArray& bytes);
    void unplug();
    // A break on the line: the driver counts it and hands over a NUL character.
    void receiveBreak();

    QStringList written;  // every line written, without its CR
    QStringList openedDevices;
    QList<int> openedRates;
    int currentRate = 0;
    int drains = 0;
    // The driver's error counters since the open (none: a pseudo-terminal).
    std::optional<kx4::LineCounters> counters;
    QString currentDevice;

private:
    void deliver(const QString& line);

    bool open_ = false;
    QByteArray rx_;
    QByteArray txLine_;
    Responder responder_;
    int openError_ = 0;
    QString openErrorText_;
    QHash<QString, int> deviceErrors_;
    int replyDelayMs_ = 0;
    int controllerRate_ = 0;
    bool wireTime_ = false;
    quint64 openCount_ = 0;
};

}  // namespace kx4test

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace kx4sim {

// The controller's end of a pseudo-terminal. The host opens the slave
// device as its serial port; the simulator reads and writes the master.
class PtyPort : public QObject {
    Q_OBJECT
public:
    explicit PtyPort(QObject* parent);
    ~PtyPort() override;

    // Opens a raw pseudo-terminal set to `baud`; false with a reason on failure.
    bool open(int baud, QString* error);
    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // The rate the host set on its side (the pty shares one termios), or 0.
    int lineRate() const;

    void write(const QByteArray& bytes);

    // Closes both ends, as pulling out a USB adapter would: the host's reads
    // fail and the device node goes away once the host lets go of it.
    void hangUp();

signals:
    void received(const QByteArray& bytes);

private:
    void readPending();

    int master_ = -1;
    // Held open so the master never reads EIO while the host has its port
    // closed; it is never read, so it takes nothing from the host.
    int slave_ = -1;
    QString slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* retry_ = nullptr;
};

}  // namespace kx4sim

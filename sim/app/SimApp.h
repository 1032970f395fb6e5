#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "FaultPlan.h"
#include "SimController.h"
#include "SimLog.h"
#include "SimOptions.h"

class QTimer;

namespace kx4sim {

class PtyPort;
class SerialWire;

// The running simulator: the controller model on a pseudo-terminal, time
// taken from the wall clock, faults and console commands applied.
class SimApp : public QObject {
    Q_OBJECT
public:
    SimApp(const SimOptions& options, QObject* parent);
    ~SimApp() override;

    // Opens the device, prints its path as the first line of standard
    // output and starts answering. False with a reason on failure.
    bool start(QString* error);

    // Console command, as read from standard input.
    void onConsole(const QString& line);
    void stop();

signals:
    void finished();

private:
    void advanceClock();
    void onLine(const QByteArray& line);
    void setBaud(int baud);
    void hangUp();
    void removeLink();

    SimOptions options_;
    QElapsedTimer clock_;
    SimController controller_;
    FaultPlan faults_;
    SimLog log_;
    PtyPort* port_;
    SerialWire* wire_;
    QTimer* tick_;
    qint64 advancedMs_ = 0;
    bool linkMade_ = false;
};

}  // namespace kx4sim

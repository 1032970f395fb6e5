#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kx4sim {

// Reads the simulator's standard input line by line without blocking.
class StdinReader : public QObject {
    Q_OBJECT
public:
    explicit StdinReader(QObject* parent);

signals:
    void lineRead(const QString& line);

private:
    void readPending();

    QSocketNotifier* notifier_;
    QByteArray partial_;
};

}  // namespace kx4sim

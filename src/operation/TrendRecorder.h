#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "link/StatusDisplay.h"
#include "operation/TrendBuffer.h"

namespace kx4 {

// Fills a TrendBuffer from what the poll replies already show: positions,
// speeds and the run lamps. It asks the controller for nothing.
class TrendRecorder : public QObject {
    Q_OBJECT
public:
    TrendRecorder(StatusDisplay& status, TrendBuffer& buffer, QObject* parent = nullptr);

    // Seconds since the recording began.
    double now() const { return double(clock_.nsecsElapsed()) / 1e9; }

signals:
    // A position reply was recorded (once per poll of the positions).
    void recorded();

private:
    void onPosition(int axis, const QString& text);
    void onSpeed(int axis, const QString& text);
    void onLamp(LampGroup group, int index, bool lit);

    TrendBuffer& buffer_;
    QElapsedTimer clock_;
};

}  // namespace kx4

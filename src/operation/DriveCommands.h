#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kx4 {

// The command lines of jog and drive, and nothing else builds them. On the
// 1-axis model a line carries no Y field; on the 2-axis model the X value
// comes before the comma and the Y value after it.

// What a jog button index means: 0 X minus, 1 Y minus, 2 X plus, 3 Y plus.
struct JogButton {
    int axis;
    bool minus;
};
JogButton JogButtonOf(int index);

// "SPD v", "SPD v," (X) or "SPD ,v" (Y).
QString SpeedLine(bool twoAxis, int axis, qint64 speed);
// Speeds of both axes in one line; an axis without a value gets an empty field.
QString SpeedChangeLine(bool twoAxis, std::optional<qint64> speedX, std::optional<qint64> speedY);
// "JOG X", "JOG -Y".
QString JogLine(int axis, bool minus);
// "PIC p", "PIC p,0" (X) or "PIC ,p" (Y), with the sign before p.
QString PresetLine(bool twoAxis, int axis, bool minus, qint64 pulses);
// "STO X", "STO Y", "STO XY".
QString StopLine(const QString& axes);
// Diagonal drives of both axes.
QString JogBothLine(bool xMinus, bool yMinus);
QString PresetBothLine(bool xMinus, qint64 pulsesX, bool yMinus, qint64 pulsesY);

}  // namespace kx4

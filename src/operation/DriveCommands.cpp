/*
 * Builds the text of each jog, speed, preset and stop command as a plain string, without sending
 * anything or keeping state; the jog code passes in the axis, the direction and the numbers it has
 * already read.
 */
#include "operation/DriveCommands.h"

#include "link/ControllerState.h"

namespace kx4 {

namespace {

// Plus is the empty string, so a plus move carries no sign character.
QString sign(bool minus) {
    return minus ? QStringLiteral("-") : QString();
}

}  // namespace

// Even indexes are X and odd ones Y, and indexes 0 and 1 are the minus direction; for example 3
// gives Y plus.
JogButton JogButtonOf(int index) {
    return {index % 2 == 0 ? X : Y, index < 2};
}

// The 1-axis model ignores the axis and gives "SPD 500". The 2-axis model fills only the moving
// axis's field, so Y at 500 gives "SPD ,500".
QString SpeedLine(bool twoAxis, int axis, qint64 speed) {
    if (!twoAxis) return QStringLiteral("SPD %1").arg(speed);
    return axis == X ? SpeedChangeLine(true, speed, std::nullopt)
                     : SpeedChangeLine(true, std::nullopt, speed);
}

// On the 1-axis model any Y value is dropped, and a missing X value leaves just "SPD ".
QString SpeedChangeLine(bool twoAxis, std::optional<qint64> speedX, std::optional<qint64> speedY) {
    const auto field = [](std::optional<qint64> v) { return v ? QString::number(*v) : QString(); };
    if (!twoAxis) return QStringLiteral("SPD ") + field(speedX);
    return QStringLiteral("SPD ") + field(speedX) + QLatin1Char(',') + field(speedY);
}

QString JogLine(int axis, bool minus) {
    return QStringLiteral("JOG ") + sign(minus) + axisLetter(axis);
}

// On the 2-axis model, X minus 1000 gives "PIC -1000,0" with an explicit zero for Y, while Y gives
// "PIC ,-1000" with the X field left empty.
QString PresetLine(bool twoAxis, int axis, bool minus, qint64 pulses) {
    const QString move = sign(minus) + QString::number(pulses);
    if (!twoAxis) return QStringLiteral("PIC ") + move;
    return axis == X ? QStringLiteral("PIC ") + move + QStringLiteral(",0")
                     : QStringLiteral("PIC ,") + move;
}

QString StopLine(const QString& axes) {
    return QStringLiteral("STO ") + axes;
}

// For example X minus and Y plus gives "JOG -XY".
QString JogBothLine(bool xMinus, bool yMinus) {
    return QStringLiteral("JOG ") + sign(xMinus) + QStringLiteral("X") + sign(yMinus) +
           QStringLiteral("Y");
}

// For example X minus 100 and Y plus 200 gives "PIC -100,200".
QString PresetBothLine(bool xMinus, qint64 pulsesX, bool yMinus, qint64 pulsesY) {
    return QStringLiteral("PIC ") + sign(xMinus) + QString::number(pulsesX) + QLatin1Char(',') +
           sign(yMinus) + QString::number(pulsesY);
}

}  // namespace kx4

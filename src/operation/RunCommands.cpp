/*
 * Builds the text lines for home searches, programs, reset and clear by joining a three-letter
 * command, the axis text and, for Run and Step, the register.
 */
#include "operation/RunCommands.h"

#include "link/ControllerState.h"

namespace kx4 {

namespace {

// Pads to two decimal digits: register 5 gives "05", so ProgramRunLine("XY", 5) is "PRG XY05".
QString twoDigits(int reg) {
    return QStringLiteral("%1").arg(reg, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString HomeRunLine(const QString& axes) {
    return QStringLiteral("HOM ") + axes;
}
QString HomeStopLine(const QString& axes) {
    return QStringLiteral("OGE ") + axes;
}
QString ProgramRunLine(const QString& axes, int reg) {
    return QStringLiteral("PRG ") + axes + twoDigits(reg);
}
QString ProgramResumeLine(const QString& axes) {
    return QStringLiteral("PRS ") + axes;
}
QString ProgramStepLine(const QString& axes, int reg) {
    return QStringLiteral("PST ") + axes + twoDigits(reg);
}
QString ProgramPauseLine(const QString& axes) {
    return QStringLiteral("PSP ") + axes;
}
QString ProgramEndLine(const QString& axes) {
    return QStringLiteral("EDP ") + axes;
}
QString ResetLine() {
    return QStringLiteral("RST");
}
QString ClearLine(int axis) {
    return QStringLiteral("CLL ") + axisLetter(axis);
}

}  // namespace kx4

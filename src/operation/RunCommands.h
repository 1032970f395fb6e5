#pragma once

#include <QString>

namespace kx4 {

// The command lines of home searches, programs, reset and clear. The axis
// text is "X", "Y" or "XY"; a register number is written with two digits.
QString HomeRunLine(const QString& axes);
QString HomeStopLine(const QString& axes);
QString ProgramRunLine(const QString& axes, int reg);
QString ProgramResumeLine(const QString& axes);
QString ProgramStepLine(const QString& axes, int reg);
QString ProgramPauseLine(const QString& axes);
QString ProgramEndLine(const QString& axes);
QString ResetLine();
QString ClearLine(int axis);

}  // namespace kx4

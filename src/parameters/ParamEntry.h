#pragma once

#include <QString>

#include "link/ParamDefaults.h"

namespace kx4 {

// An operator's entry in a parameter box, checked against the box's range:
// accepted with the text the box then shows and the value kept for it, or
// refused with the message to show (116 not a number, 117 out of range).
// Position parameters (rows 13 to 15) are in the axis's user units and are
// checked in pulses, both as typed and as shown.
struct ParamEntry {
    bool accepted = false;
    int message = 0;
    QString shown;
    double value = 0;
};
ParamEntry CheckParamEntry(const ParamValues& values, int axis, int row, const QString& text);

// The last accepted value of a box as it shows it.
QString AcceptedParamText(const ParamValues& values, int axis, int row);

// The range of a box: "1 - 8,000", or the position limits in the axis's user
// units on two lines.
QString ParamRangeLabel(const ParamValues& values, int axis, int row);

}  // namespace kx4

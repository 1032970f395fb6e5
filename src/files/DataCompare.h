#pragma once

#include <QList>
#include <QString>

#include "files/DataFileImage.h"
#include "link/ControllerState.h"

namespace kx4 {

// What a data file and the controller hold differently, as the editors show
// both sides. Comparing reads and writes nothing.
struct DataDifference {
    enum Kind { Parameter, Program };
    Kind kind = Parameter;
    int axis = X;
    QString name;             // "Speed Multiplier", "Limit Stop", "program row 12"
    QString fileValue;        // "25", "Slow", "ABS 1000 1 0 0"
    QString controllerValue;  // the same on the controller's side
    // "X Speed Multiplier: file 25, controller 30"
    QString text() const;
    bool operator==(const DataDifference&) const = default;
};

// The differences between a file's image and the controller's (an upload
// taken into an image), for the sections the file holds and the axes of the
// model: each mode and home-search setting and each parameter of an axis
// (X before Y), then each program row of each axis. A program row differs
// when the register it would be written as differs, so a number written
// another way ("1000" or "1000.0") is no difference.
QList<DataDifference> CompareImages(const ControllerState& state, const DataFileImage& file,
                                    const DataFileSections& sections,
                                    const DataFileImage& controller);

// "The file and the controller hold the same settings and programs."
QString NoDifferenceText();

}  // namespace kx4

#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>

#include "link/ControllerState.h"
#include "link/ParamDefaults.h"

namespace kx4 {

class ProgramTable;

// An estimate of how a program moves its axes, computed from the table as it
// stands and the host's copy of the parameters; the controller itself is
// never asked. Times in seconds, positions in the axis's user units.

// One point of an axis's position against time. The stretch that ends at the
// point belongs to the register `row`.
struct PreviewSample {
    double time = 0;
    double position = 0;
    int row = -1;
};

enum class PreviewMarkKind {
    Loop,          // a jump reached a second time: the program repeats from there
    JumpNotTaken,  // an input jump, drawn as not taken
    Refused,       // a row the checks refuse: the preview ends there
    Capped,        // too many steps: the preview ends there
};

struct PreviewMark {
    PreviewMarkKind kind = PreviewMarkKind::Loop;
    double time = 0;
    double position = 0;
    int row = -1;
    QString text;     // short, drawn beside the mark
    QString tooltip;  // longer; for a refused row the checks' messages
};

struct AxisPreview {
    QList<PreviewSample> samples;  // rising time; starts at time 0, position 0
    QList<PreviewMark> marks;
    int moves = 0;     // ABS, INC and HOM rows run
    bool ran = false;  // the axis has a program to run
};

// One point of the X-Y path; the segment that ends at it belongs to `row`.
struct PreviewPathPoint {
    QPointF at;
    int row = -1;
};

struct ProgramPreview {
    std::array<AxisPreview, 2> axes;
    QList<PreviewPathPoint> path;  // the 2-axis model only
    bool twoAxis = false;
};

// Rows run per axis before the preview stops with a Capped mark.
inline constexpr int kPreviewStepLimit = 2000;

// The motion of each axis of the model (X alone on the 1-axis model), and on
// the 2-axis model the X-Y path. Never loops without end: a jump is followed
// once, repeats are unrolled up to the step limit.
ProgramPreview ComputeProgramPreview(const ProgramTable& table, const ControllerState& state,
                                     const ParamValues& values, int stepLimit = kPreviewStepLimit);

}  // namespace kx4

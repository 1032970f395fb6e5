#pragma once

#include <QString>
#include <array>
#include <functional>

#include "files/DataFileImage.h"

class QIODevice;

namespace kx4 {

// The number of items of each choice setting; a file's index is taken only
// when it names one of them.
struct ChoiceItemCounts {
    std::array<int, kModeCount> mode{};
    std::array<int, kHomeCount> home{};
};
// The counts of the editor's choice boxes.
ChoiceItemCounts DefaultChoiceItemCounts();

struct DataFileReadContext {
    QString modelName;  // the present model: the file must be of the same one
    ChoiceItemCounts itemCounts;
};

// A step of the reading that failed; skipping it lets the reading go on.
struct DataFileReadError {
    // 13: not a number, 6: beyond 32 bits, 9: register outside 0-63,
    // 62: a line cut short (fewer fields than its kind has, or a section
    // header whose value line is missing)
    int errorNumber = 0;
    QString description;  // "Type mismatch", "Overflow", "Subscript out of range", ...
    int line = 0;         // 1-based line of the file
    int axis = -1;        // the axis section it lies in; -1 in the program section
    // "Type mismatch (line 11)"
    QString describedWithLine() const;
};
// Asked after each failed step: true stops the reading (what was read stays),
// false skips the step.
using DataFileErrorHandler = std::function<bool(const DataFileReadError&)>;

enum class DataFileHeaderCheck {
    Passed,
    NotDataFile,  // line 1 does not begin with "# KX4"
    OtherModel,   // written for the other model
};

struct DataFileReadResult {
    DataFileHeaderCheck header = DataFileHeaderCheck::NotDataFile;
    bool programRead = false;  // a "# PROGRAM" section replaced the whole program
    bool stopped = false;      // the error handler asked to stop
    int stoppedAxis = -1;      // the axis section of the stop; -1 in the program section
    DataFileSections sections;
};

// Reads a data file from an open device onto image: whatever the file holds
// replaces the image's value, everything else is kept. Nothing changes when the
// header check fails. On the 1-axis model the Y section is skipped and only the
// X half of each program line is read. Values are taken without range checks;
// an index outside its setting's items is ignored. A value line with fewer
// fields than its kind has (11 modes, 16 home-search settings, 19 parameters,
// the cells of a program line) is damage: it is reported and none of its
// fields is taken. CR LF, LF and CR alone each end a line; a last line
// without its end is read to the end. The header of the image is never changed.
DataFileReadResult ReadDataFile(QIODevice& device, DataFileImage& image,
                                const DataFileReadContext& context,
                                const DataFileErrorHandler& onError);

}  // namespace kx4

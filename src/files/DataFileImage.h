#pragma once

#include <QDateTime>
#include <QString>
#include <array>

#include "link/ProgramRegisters.h"
#include "parameters/ParamMap.h"

namespace kx4 {

// Columns 1 to 11 of the program table: X Command, Data, Speed, Timer, End P,
// Both, then Y Command, Data, Speed, Timer, End P.
inline constexpr int kProgramCellCount = 11;
inline constexpr int kProgramCellsOneAxis = 5;  // the 1-axis model has no Both and no Y half

// The settings of one axis as a data file carries them.
struct AxisFileSettings {
    // Selected item of mode setting i at [i].
    std::array<int, kModeCount> mode{};
    // Selected item of home-search setting i at [i], in setting order; the
    // file itself lists settings 13, 14, 15 first, then 0 to 12.
    std::array<int, kHomeCount> home{};
    // Parameter n at [n - 1]: the number its box shows, separators ignored.
    // Parameters 14 to 16 are in user units, the others whole numbers.
    std::array<double, kParamCount> param{};

    bool operator==(const AxisFileSettings&) const = default;
};

// Program table columns 1 to 11 of one register; column c at [c - 1]. The
// reader stores each field trimmed but otherwise as the file has it; the
// table formats numbers for display.
using ProgramFileRow = std::array<QString, kProgramCellCount>;

struct DataFileHeader {
    QString modelName;    // decides the line format: 2-axis when it begins "KX4S2"
    QString versionText;  // the controller's firmware version
    QDateTime written;

    bool operator==(const DataFileHeader&) const = default;
};

// Everything a data file keeps, free of windows: the caller fills it from the
// parameter editor and the program table before a save, and puts it back into
// them after a read.
struct DataFileImage {
    DataFileHeader header;
    std::array<AxisFileSettings, 2> axes;                       // by AxisId
    std::array<ProgramFileRow, kProgramRegisterCount> program;  // register r at [r]

    bool operator==(const DataFileImage&) const = default;
};

// The value lines a file held whole, per axis section.
struct AxisSections {
    bool mode = false;
    bool home = false;
    bool param = false;
    bool any() const { return mode || home || param; }
    bool all() const { return mode && home && param; }
    bool operator==(const AxisSections&) const = default;
};

// What a file held: a download writes these and nothing else.
struct DataFileSections {
    std::array<AxisSections, 2> axes;  // by AxisId
    bool program = false;              // a "# PROGRAM" section replaced the whole program
    bool any() const { return axes[0].any() || axes[1].any() || program; }
    bool operator==(const DataFileSections&) const = default;
};

// The editor's defaults: what a new editor shows before anything is loaded.
AxisFileSettings DefaultAxisFileSettings();

// The model rule: the 2-axis model's name begins "KX4S2".
bool IsTwoAxisModel(const QString& modelName);

}  // namespace kx4

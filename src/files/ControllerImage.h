#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "files/DataFileImage.h"
#include "link/ControllerState.h"
#include "parameters/ParamMap.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

class Host;
class ParamSettings;
class ProgramTable;

// The registers a transfer moves, and the plan of a download: which registers
// it writes, with which values, in which order (parameters, then programs,
// X before Y).

// One register of a run, as the operator reads it.
struct ImageRegister {
    enum Kind { Parameter, ParameterBlock, Program };
    Kind kind = Parameter;
    int axis = X;
    // Parameter: the 16-bit register of a write (228 to 254); ParameterBlock:
    // the 32-bit register of a read (114 to 127); Program: 0 to 63.
    int reg = 0;

    // "X parameter register E6 (Speed Multiplier)", "Y program register 12".
    QString name() const;
    // The same without the axis: "program register 12".
    QString title() const;
    bool operator==(const ImageRegister&) const = default;
};

// A register written and the value sent (a 16-bit register: the low 16 bits).
struct ImageWrite {
    ImageRegister reg;
    quint32 value = 0;
};

struct ImageMismatch {
    ImageRegister reg;
    quint32 written = 0;
    quint32 read = 0;
    // "X program register 5: written 00000007, read FFFFFFFF"
    QString text() const;
    // The values as the register holds them: 4 or 8 hexadecimal digits.
    QString writtenText() const;
    QString readText() const;
};

// What an upload read, kept apart from the stores until all of it was read.
struct UploadedData {
    ParamRegisterTable params{};
    ProgramUploadTable programs{};
};

// The uploaded settings of paramAxes and programs of programAxes into the
// image, as the windows would show them; the uploaded scale of each axis
// becomes the accepted one. Sends nothing.
void TakeUpload(Host& host, const UploadedData& data, AxisFlags paramAxes, AxisFlags programAxes,
                DataFileImage& image);

// What a download of a data file that holds no section says.
QString NothingToDownloadText();

// The axes of the model: X, and Y on the 2-axis model.
AxisFlags ModelAxes(const ControllerState& state);
// Every section of the axes that are set.
std::array<AxisSections, 2> WholeSections(AxisFlags axes);

// The reads of an upload: the parameter block of each axis, the programs.
QList<ImageRegister> ParamReadPlan(AxisFlags axes);
QList<ImageRegister> ProgramPlan(AxisFlags axes);
// The bits of a written register the controller keeps and gives back.
quint32 KeptBits(const ImageRegister& reg);

// Program table cells to and from an image.
void FillProgramTable(ProgramTable& table, const DataFileImage& image);
void TakeProgramTable(const ProgramTable& table, DataFileImage& image);

// The registers a download writes from the parameter settings and the program
// table, with the values it sends, in the order it sends them: of each axis
// the registers of its sections (the mode register for the mode and the
// home-search settings, the home-search register for the latter, the 19
// parameters for the parameter section), then the programs of programAxes.
// Shows nothing: the messages a download would show about the values (a
// position beyond its range, written as 0) come back in *messages.
QList<ImageWrite> DownloadWrites(const ControllerState& state, const ParamSettings& settings,
                                 const ProgramTable& table,
                                 const std::array<AxisSections, 2>& paramSections,
                                 AxisFlags programAxes, QStringList* messages = nullptr);

// The writes of a data file's download to every axis of the model: the
// sections the file held, with the image's parameters accepted in a copy of
// `state`. Problems that would make the controller get something else than
// the file says (a position beyond its range, which a download writes as 0;
// a program row that fails its checks) come back as report lines in *problems.
QList<ImageWrite> ImageWrites(const ControllerState& state, const DataFileImage& image,
                              const DataFileSections& sections, QStringList* problems);

}  // namespace kx4

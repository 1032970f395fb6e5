#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "files/DataFileImage.h"
#include "link/ControllerState.h"

namespace kx4 {

class Host;
class ProgramTable;

// Everything a controller holds (parameters and programs of every axis of its
// model) moved to and from a data file image without any window, over the
// per-axis transfers the upload and download runs use: parameters first, then
// programs, X before Y, "SET" after the parameters of each axis.
//
// The caller has the link up, has stopped status polling and cleared
// TransferCancel. TransferCancel stops a run; set from registerStarted it
// stops the run before that register is sent. Failures go to the host's
// prompter as the per-axis transfers show them (146, 147), and the result
// carries the same text.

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
};

struct ImageStage {
    QString title;         // "Paramater Download."
    int registers = 0;     // of this stage
    int runRegisters = 0;  // of the whole run
};

struct ImageRunHooks {
    std::function<void(const ImageStage&)> stageStarted;
    // Before the register's first attempt.
    std::function<void(const ImageRegister&)> registerStarted;
};

struct ImageRunResult {
    enum Result { Done, Unanswered, Cancelled, Mismatch };
    Result result = Done;
    QString message;  // what to tell the operator; empty when done or cancelled
    std::optional<ImageRegister> stoppedAt;  // the register under way when the run stopped
    std::optional<ImageRegister>
        lastWritten;                  // write runs: the last register the controller acknowledged
    QList<ImageWrite> written;        // write runs: every register acknowledged, in order
    QList<ImageMismatch> mismatches;  // verify runs
    bool ok() const { return result == Done; }
};

// The axes of the model: X, and Y on the 2-axis model.
AxisFlags ModelAxes(const ControllerState& state);

// Program table cells to and from an image.
void FillProgramTable(ProgramTable& table, const DataFileImage& image);
void TakeProgramTable(const ProgramTable& table, DataFileImage& image);

// The writes WriteControllerImage sends for the image, in order, with the
// image's parameters accepted in a copy of `state`. Problems that would make
// the controller get something else than the file says (a position beyond its
// range, which a download writes as 0; a program row that fails its checks)
// come back as report lines in *problems.
QList<ImageWrite> ImageWrites(const ControllerState& state, const DataFileImage& image,
                              bool withPrograms, QStringList* problems);

// Reads parameters and programs of every axis of the model. The image gets
// them only when every register was read; its header gets the model, the
// version and the time now. The uploaded scale becomes the accepted one.
ImageRunResult ReadControllerImage(Host& host, DataFileImage& image, const ImageRunHooks& hooks);

// Writes the image's parameters (and programs when asked) to every axis of the
// model. The image's parameters become the accepted values first. What was
// written before a failure stays written; the result lists it.
ImageRunResult WriteControllerImage(Host& host, const DataFileImage& image, bool withPrograms,
                                    const ImageRunHooks& hooks);

// Reads back every register of `written` and compares the bits the controller
// keeps (a parameter's field, a position's 24 bits, a whole program register).
ImageRunResult VerifyControllerImage(Host& host, const QList<ImageWrite>& written,
                                     const ImageRunHooks& hooks);

}  // namespace kx4

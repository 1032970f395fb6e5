#pragma once

#include <QString>

#include "program/ProgramRow.h"
#include "program/ProgramValidation.h"

namespace kx4 {

// What the editor stores for a row of one axis whose entries passed the
// checks: a move's data in the axis's user units with its Speed, Timer, End P
// and Both; a pair as "data-sub" ("data" alone when sub is empty); other data
// as a whole number with digit grouping; a home search its End P and Both.
// A command without data keeps the command alone.
ProgramRow EnteredProgramRow(const ParamValues& values, int axis, const ProgramInput& input);

// The register box's text as the operator left it.
struct RegisterEntry {
    enum Kind { Register, NotANumber, OutOfRange };
    Kind kind = NotANumber;
    // The register to show: the rounded number, an out-of-range one brought
    // to the nearest end; unset (-1) for text that is no number.
    int reg = -1;
    bool valid() const { return kind == Register; }
};
RegisterEntry ParseRegisterEntry(const QString& text, int lastRegister);

}  // namespace kx4

/*
 * Turns the editor's entries for one axis into the row text the table stores, and reads the
 * register box's text as a register number, or says why it is none. Both are free functions with
 * no shared state.
 */
#include "program/ProgramEntry.h"

#include <cmath>

#include "link/Units.h"
#include "program/ProgramCellText.h"
#include "program/ProgramCommands.h"

namespace kx4 {

ProgramRow EnteredProgramRow(const ParamValues& values, int axis, const ProgramInput& input) {
    ProgramRow row;
    row.command = input.command;
    const ProgramCommandSpec* spec = FindProgramCommand(row.command);
    // A command with no spec keeps the command text alone, with every other field empty.
    if (!spec) return row;
    if (spec->moveFlags) {
        row.data = FormatUnits(values, axisLetter(axis), ParseNumber(input.data, nullptr));
        row.speed = input.speed;
        row.timer = input.timer;
        row.endP = input.endP;
        row.both = input.both;
    } else if (spec->pairData()) {
        row.data = input.data.trimmed();
        const QString sub = input.subData.trimmed();
        if (!sub.isEmpty()) row.data += QLatin1Char('-') + sub;
    } else if (spec->data != DataKind::None) {
        row.data = NumFormat(input.data);
    } else if (spec->homeFlags) {
        row.endP = input.endP;
        row.both = input.both;
    }
    return row;
}

RegisterEntry ParseRegisterEntry(const QString& text, int lastRegister) {
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    // Blank text counts as no number even if the parser reports success.
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(value))
        return {RegisterEntry::NotANumber, -1};
    // Rounds in the current rounding mode, which is to nearest with ties to even by default, so
    // "2.5" gives 2. Out-of-range values are brought to an end: "-3" gives OutOfRange with 0, and
    // "120" with a last register of 99 gives OutOfRange with 99.
    const double rounded = std::nearbyint(value);
    if (rounded < 0) return {RegisterEntry::OutOfRange, 0};
    if (rounded > lastRegister) return {RegisterEntry::OutOfRange, lastRegister};
    return {RegisterEntry::Register, int(rounded)};
}

}  // namespace kx4

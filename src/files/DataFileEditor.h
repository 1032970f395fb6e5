#pragma once

#include "files/DataFileImage.h"
#include "link/ParamDefaults.h"

namespace kx4 {

class ParamSettings;
class ProgramMarks;
class ProgramTable;
struct ControllerState;

// Between the editors and a data file's image.

// The parameter editor's settings of both axes, the program table's cells and
// a header naming the model, its version and the present time.
DataFileImage CollectDataFileImage(const ControllerState& state, const ParamSettings& settings,
                                   const ProgramTable& table);

// Puts the settings of the axes into the settings: the choices, the whole
// numbers in "#,##0", then the positions in the user units of the scale just
// put in; the numbers follow the texts.
void ApplyDataFileSettings(ParamSettings& settings, const DataFileImage& image, bool twoAxis);

// Replaces the program table's cells, marked as a load: numbers in "#,##0",
// other text trimmed, and the data of a move in the axis's user units (of
// `values`).
void ApplyDataFileProgram(const ControllerState& state, const ParamValues& values,
                          ProgramTable& table, ProgramMarks& marks, const DataFileImage& image);

}  // namespace kx4

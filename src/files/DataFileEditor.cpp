/*
 * Moves data between the editors and a data file image: CollectDataFileImage reads the settings
 * and program table into an image for saving, and the two Apply functions write an image back.
 * Settings are applied in two passes so the scale is in place before positions are formatted
 * through it. Program rows are rebuilt into an empty table, so a loaded program replaces the old
 * one entirely.
 */
#include "files/DataFileEditor.h"

#include <QDateTime>
#include <cmath>

#include "link/ControllerState.h"
#include "link/Units.h"
#include "parameters/ParamSettings.h"
#include "program/ProgramMarks.h"
#include "program/ProgramTable.h"

namespace kx4 {

namespace {

bool isMove(const QString& command) {
    return command == QLatin1String("ABS") || command == QLatin1String("INC");
}

// A cell as the table shows it: a number in "#,##0", other text trimmed.
QString tableCellText(const QString& text) {
    // Numbers are reformatted, so " 1500 " becomes "1,500"; empty or non-numeric text such as
    // "ABS" is only trimmed.
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = ParseNumber(trimmed, &ok);
    if (trimmed.isEmpty() || !ok) return trimmed;
    return FormatNumber(value, 0);
}

// The cells of one axis of a file row from its first cell on.
void applyAxisCells(const ParamValues& values, int axis, const ProgramFileRow& row, int firstCell,
                    int count, ProgramTable::Cells& cells, int reg) {
    const int firstColumn = axis == X ? ProgramColumns::kFirstX : ProgramColumns::kFirstY;
    for (int i = 0; i < count; ++i) cells[reg][firstColumn + i] = tableCellText(row[firstCell + i]);
    // A move's second cell is overwritten with its position in the axis's units, replacing the
    // plain number written above.
    if (isMove(row[firstCell].trimmed()))
        cells[reg][firstColumn + 1] =
            FormatUnits(values, axisLetter(axis), ParseNumber(row[firstCell + 1], nullptr));
}

}  // namespace

DataFileImage CollectDataFileImage(const ControllerState& state, const ParamSettings& settings,
                                   const ProgramTable& table) {
    DataFileImage image;
    // The header is stamped with the current time at collection.
    image.header = {state.ModelName(), state.VersionText(), QDateTime::currentDateTime()};
    for (const int axis : {X, Y}) {
        AxisFileSettings& axisSettings = image.axes[axis];
        for (int i = 0; i < kModeCount; ++i) axisSettings.mode[i] = settings.modeItem(axis, i);
        for (int i = 0; i < kHomeCount; ++i) axisSettings.home[i] = settings.homeItem(axis, i);
        // Parameter numbers start at 1, so parameter n sits at param[n - 1].
        for (const ParamSpec& spec : ParamTable())
            axisSettings.param[spec.number - 1] =
                ParseNumber(settings.paramText(axis, spec.box), nullptr);
    }
    for (int reg = 0; reg < kProgramRegisterCount; ++reg)
        for (int c = 0; c < kProgramCellCount; ++c) image.program[reg][c] = table.cell(reg, c + 1);
    return image;
}

void ApplyDataFileSettings(ParamSettings& settings, const DataFileImage& image, bool twoAxis) {
    for (const int axis : {X, Y}) {
        // On a 1-axis model the Y settings are left as they were.
        if (axis == Y && !twoAxis) continue;
        const AxisFileSettings& axisSettings = image.axes[axis];
        for (int i = 0; i < kModeCount; ++i) settings.setModeItem(axis, i, axisSettings.mode[i]);
        for (int i = 0; i < kHomeCount; ++i) settings.setHomeItem(axis, i, axisSettings.home[i]);
        // The scale first: the positions are shown through it.
        for (const ParamSpec& spec : ParamTable()) {
            if (spec.field == ParamField::Signed24) continue;
            // Non-position values are rounded to whole numbers; under the default rounding mode
            // 2.5 becomes 2.
            const double value = std::nearbyint(axisSettings.param[spec.number - 1]);
            settings.setParamText(axis, spec.box, FormatNumber(value, 0));
            settings.setParamValue(axis, spec.number, value);
        }
        for (const ParamSpec& spec : ParamTable()) {
            // Positions keep their fraction and are formatted through the scale the first pass
            // set.
            if (spec.field != ParamField::Signed24) continue;
            const double units = axisSettings.param[spec.number - 1];
            settings.setParamText(axis, spec.box,
                                  FormatUnits(settings.paramValues(), axisLetter(axis), units));
            settings.setParamValue(axis, spec.number, units);
        }
    }
}

void ApplyDataFileProgram(const ControllerState& state, const ParamValues& values,
                          ProgramTable& table, ProgramMarks& marks, const DataFileImage& image) {
    const ProgramMarks::Loading loading(marks);
    // Value-initialized, so every cell not filled below stays empty.
    ProgramTable::Cells cells{};  // the section replaces the whole program
    const bool twoAxis = state.is2Axis();
    for (int reg = 0; reg < kProgramRegisterCount; ++reg) {
        const ProgramFileRow& row = image.program[reg];
        applyAxisCells(values, X, row, 0, ProgramFieldCount(X, twoAxis), cells, reg);
        // Y's cells start at file cell 6.
        if (twoAxis) applyAxisCells(values, Y, row, 6, ProgramFieldCount(Y, twoAxis), cells, reg);
    }
    table.setCells(cells);
}

}  // namespace kx4

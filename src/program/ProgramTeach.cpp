/*
 * Turns a position taught from the main window into an absolute move (ABS) in the program table
 * for one register. It then returns the register range and the halves that were written, so that
 * the caller can send exactly those rows.
 */
#include "program/ProgramTeach.h"

#include "link/ControllerState.h"
#include "program/ProgramTable.h"

namespace kx4 {

EditedRows TeachPosition(const ControllerState& state, ProgramTable& table,
                         const TeachRequest& request) {
    const bool two = state.is2Axis();
    EditedRows rows{request.reg, request.reg, {}};
    // On the 1-axis model the X half is always written, whether or not its box is ticked.
    rows.halves[X] = request.axes[X] || !two;
    rows.halves[Y] = two && request.axes[Y];
    // Clamps the speed to 1..4, so 5 becomes "4" and 0 or less becomes "1".
    const QString speed = QString::number(qBound(1, request.speed, 4));
    const QString both =
        request.axes[X] && request.axes[Y] ? QStringLiteral("1") : QStringLiteral("0");
    for (const int axis : {int(X), int(Y)}) {
        if (!rows.halves[axis]) continue;
        ProgramRow row;
        row.command = QStringLiteral("ABS");
        row.data = request.positions[axis];
        row.speed = speed;
        row.timer = QStringLiteral("0");
        row.endP = QStringLiteral("0");
        // Only X on the 2-axis model has a Both cell. Y and the 1-axis X leave it as ProgramRow's
        // default.
        if (axis == X && two) row.both = both;
        table.setRow(axis, request.reg, row, ProgramFieldCount(axis, two));
    }
    return rows;
}

}  // namespace kx4

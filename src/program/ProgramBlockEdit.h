#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "link/ControllerState.h"

namespace kx4 {

class ProgramTable;

// A rectangle of the program table: registers and columns (1 to 11; the
// register column never belongs to a block).
struct ProgramBlock {
    int firstReg = 0;
    int lastReg = 0;
    int firstColumn = 1;
    int lastColumn = 1;

    // The block between two corners in any order, the register column left out.
    static ProgramBlock fromCorners(int reg1, int column1, int reg2, int column2);
    int rowCount() const { return lastReg - firstReg + 1; }
};

// The registers an edit changed and the halves (X, Y) to send or mark changed.
struct EditedRows {
    int firstReg = 0;
    int lastReg = -1;  // below firstReg: nothing changed
    AxisFlags halves{};
};

// The cell texts of a block, row by row.
using ClipBuffer = QList<QStringList>;

ClipBuffer CopyBlock(const ProgramTable& table, const ProgramBlock& block);
// Takes the block's texts into *clip and empties its cells.
EditedRows CutBlock(ProgramTable& table, const ProgramBlock& block, bool twoAxis, ClipBuffer* clip);
// Writes the buffer into the block from its top-left cell: buffer cells beyond
// the block are dropped, block cells without a buffer cell keep their text.
EditedRows PasteBlock(ProgramTable& table, const ProgramBlock& block, bool twoAxis,
                      const ClipBuffer& clip);
// Removes the block's rows from the halves it touches: the rows below move
// up and the last rows become empty.
EditedRows DeleteBlockRows(ProgramTable& table, const ProgramBlock& block, bool twoAxis);
// Opens empty rows at the block in the halves it touches; the rows below move
// down and the last ones drop off. When a row that would drop holds text,
// confirmDrop is asked once; false leaves the table unchanged and gives nothing.
std::optional<EditedRows> InsertBlockRows(ProgramTable& table, const ProgramBlock& block,
                                          bool twoAxis, const std::function<bool()>& confirmDrop);

}  // namespace kx4

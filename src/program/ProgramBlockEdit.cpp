/*
 * Block edits on the program table: copy, cut, paste, and deleting or inserting rows. Each
 * changing edit takes the whole cell grid, alters the copy and writes it back with one setCells
 * call. It then reports the registers and axis halves it touched, so the caller can send them or
 * mark them changed. Row deletes and inserts shift whole halves (every field of X or Y), not just
 * the block's columns, so a register's fields stay together.
 */
#include "program/ProgramBlockEdit.h"

#include "program/ProgramTable.h"

namespace kx4 {

namespace {

constexpr int kRegisters = ProgramTable::kRegisters;

AxisFlags touchedHalves(const ProgramBlock& block, bool twoAxis) {
    // Y counts only on the 2-axis model, and only when the block reaches a Y column; X counts when
    // it starts at or before kBothX.
    return {block.firstColumn <= ProgramColumns::kBothX,
            twoAxis && block.lastColumn >= ProgramColumns::kFirstY};
}

// The columns that move with a row: whole halves.
QList<int> movingColumns(const AxisFlags& halves, bool twoAxis) {
    QList<int> columns;
    for (const int axis : {int(X), int(Y)}) {
        if (!halves[axis]) continue;
        // The number of fields in a half depends on the model, so the moving columns differ
        // between 1-axis and 2-axis.
        for (int f = 0; f < ProgramFieldCount(axis, twoAxis); ++f)
            columns << ProgramColumn(axis, f);
    }
    return columns;
}

EditedRows rowsFrom(int firstReg, int lastReg, const AxisFlags& halves) {
    return {firstReg, lastReg, halves};
}

}  // namespace

ProgramBlock ProgramBlock::fromCorners(int reg1, int column1, int reg2, int column2) {
    // Corners may come in any order and out of range: (5, 3) and (2, 1) give registers 2 to 5 and
    // columns 1 to 3 before clamping, and the column clamp keeps the register column out.
    const auto reg = [](int r) { return qBound(0, r, kRegisters - 1); };
    const auto column = [](int c) {
        return qBound(ProgramColumns::kFirstX, c, ProgramColumns::kLastY);
    };
    return {reg(qMin(reg1, reg2)), reg(qMax(reg1, reg2)), column(qMin(column1, column2)),
            column(qMax(column1, column2))};
}

ClipBuffer CopyBlock(const ProgramTable& table, const ProgramBlock& block) {
    ClipBuffer clip;
    for (int reg = block.firstReg; reg <= block.lastReg; ++reg) {
        QStringList row;
        for (int column = block.firstColumn; column <= block.lastColumn; ++column)
            row << table.cell(reg, column);
        clip << row;
    }
    return clip;
}

EditedRows CutBlock(ProgramTable& table, const ProgramBlock& block, bool twoAxis,
                    ClipBuffer* clip) {
    // A null clip empties the cells without keeping their text.
    if (clip) *clip = CopyBlock(table, block);
    ProgramTable::Cells cells = table.cells();
    for (int reg = block.firstReg; reg <= block.lastReg; ++reg)
        for (int column = block.firstColumn; column <= block.lastColumn; ++column)
            cells[reg][column].clear();
    table.setCells(cells);
    return rowsFrom(block.firstReg, block.lastReg, touchedHalves(block, twoAxis));
}

EditedRows PasteBlock(ProgramTable& table, const ProgramBlock& block, bool twoAxis,
                      const ClipBuffer& clip) {
    ProgramTable::Cells cells = table.cells();
    // Rows stop at whichever is shorter, block or buffer, and each row's width at the shorter of
    // the block width and that buffer row. A 2×2 buffer pasted into a 3×1 block writes two cells,
    // one per row.
    for (int i = 0; i < qMin(block.rowCount(), int(clip.size())); ++i) {
        const int width = qMin(block.lastColumn - block.firstColumn + 1, int(clip[i].size()));
        for (int j = 0; j < width; ++j)
            cells[block.firstReg + i][block.firstColumn + j] = clip[i][j];
    }
    table.setCells(cells);
    return rowsFrom(block.firstReg, block.lastReg, touchedHalves(block, twoAxis));
}

EditedRows DeleteBlockRows(ProgramTable& table, const ProgramBlock& block, bool twoAxis) {
    const AxisFlags halves = touchedHalves(block, twoAxis);
    const QList<int> columns = movingColumns(halves, twoAxis);
    const int count = block.rowCount();
    ProgramTable::Cells cells = table.cells();
    // A block that reaches the last register leaves nothing below it to move.
    if (block.lastReg < kRegisters - 1)
        for (int reg = block.firstReg; reg + count < kRegisters; ++reg)
            for (const int column : columns) cells[reg][column] = cells[reg + count][column];
    // The last count registers are emptied after the shift. Deleting registers 2 to 4 (count 3)
    // moves register 5 to 2, 6 to 3 and so on, and clears the bottom three.
    for (int reg = kRegisters - count; reg < kRegisters; ++reg)
        for (const int column : columns) cells[reg][column].clear();
    table.setCells(cells);
    // Every register from the block down may have moved, so the report runs to the last register.
    return rowsFrom(block.firstReg, kRegisters - 1, halves);
}

std::optional<EditedRows> InsertBlockRows(ProgramTable& table, const ProgramBlock& block,
                                          bool twoAxis, const std::function<bool()>& confirmDrop) {
    const AxisFlags halves = touchedHalves(block, twoAxis);
    const QList<int> columns = movingColumns(halves, twoAxis);
    const int count = block.rowCount();
    ProgramTable::Cells cells = table.cells();
    bool dropsText = false;
    // The check runs before anything changes; text made only of blanks does not count as text that
    // would be lost.
    for (int reg = kRegisters - count; reg < kRegisters; ++reg)
        for (const int column : columns) dropsText |= !cells[reg][column].trimmed().isEmpty();
    // A missing callback counts as a refusal; refusing returns nothing and leaves the table as it
    // was.
    if (dropsText && !(confirmDrop && confirmDrop())) return std::nullopt;

    // The copy runs from the bottom up so that each source register is read before it is
    // overwritten.
    if (block.lastReg < kRegisters - 1)
        for (int reg = kRegisters - 1; reg - count >= block.firstReg; --reg)
            for (const int column : columns) cells[reg][column] = cells[reg - count][column];
    // The block's own rows are cleared last, in the moving columns only, leaving empty rows where
    // the block was.
    for (int reg = block.firstReg; reg <= block.lastReg; ++reg)
        for (const int column : columns) cells[reg][column].clear();
    table.setCells(cells);
    return rowsFrom(block.firstReg, kRegisters - 1, halves);
}

}  // namespace kx4

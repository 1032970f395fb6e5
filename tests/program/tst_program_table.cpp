// The program table as a grid model, and the block edits on it.
#include <QSignalSpy>
#include <QtTest>

#include "program/ProgramBlockEdit.h"
#include "program/ProgramTable.h"

using namespace kx4;

namespace {

// Every cell of columns 1 to 11 holds "r:c", so any move shows where it came from.
void fillNamed(ProgramTable& table) {
    // Builds every cell locally and hands it over in one setCells call, skipping column 0, which
    // holds the fixed register number; register 5, column 8 holds "5:8".
    ProgramTable::Cells cells;
    for (int r = 0; r < ProgramTable::kRegisters; ++r)
        for (int c = 1; c < ProgramColumns::kCount; ++c)
            cells[r][c] = QString::number(r) + QLatin1Char(':') + QString::number(c);
    // A single setCells call is why bulkChangesSignalOnce counts exactly one more dataChanged
    // after each fill.
    table.setCells(cells);
}

// The text fillNamed left at a register and column, so named(r + 1, c) at register r proves that a
// row moved up one.
QString named(int reg, int column) {
    return QString::number(reg) + QLatin1Char(':') + QString::number(column);
}

// The cells of one register over the columns first to last.
QStringList rowTexts(const ProgramTable& table, int reg, int first, int last) {
    QStringList texts;
    // Both ends are included; a first past last gives an empty list.
    for (int c = first; c <= last; ++c) texts << table.cell(reg, c);
    return texts;
}

// Checks the register range an edit reports as changed and which halves it touched, X first then
// Y.
void compareEdited(const EditedRows& rows, int first, int last, AxisFlags halves) {
    QCOMPARE(rows.firstReg, first);
    QCOMPARE(rows.lastReg, last);
    QCOMPARE(rows.halves, halves);
}

}  // namespace

class TestProgramTable : public QObject {
    Q_OBJECT
private slots:
    void gridModel();
    void bulkChangesSignalOnce();
    void cutAndPasteElsewhere();
    void pasteOfASingleCell();
    void blockFromCornersLeavesTheRegisterColumnOut();
    void deleteMovesTheTouchedHalfUp();
    void deleteReachingTheLastRegister();
    void deleteAllRowsEmptiesTheHalf();
    void deleteOnTheOneAxisModel();
    void insertWithFreeLastRows();
    void insertWithTheLastRegisterInUse();
};

// 64 registers by 12 columns: REG, then X's six fields in 1 to 6, then Y's five in 7 to 11, since
// Y has no Both.
void TestProgramTable::gridModel() {
    ProgramTable table;
    QCOMPARE(table.rowCount(), 64);
    QCOMPARE(table.columnCount(), 12);
    const QStringList headers = {"REG",  "Command", "Data", "Speed", "Timer", "End P",
                                 "Both", "Command", "Data", "Speed", "Timer", "End P"};
    for (int c = 0; c < 12; ++c)
        QCOMPARE(table.headerData(c, Qt::Horizontal).toString(), headers[c]);
    QCOMPARE(table.data(table.index(63, 0)).toString(), QStringLiteral("63"));
    // Writes to column 0 are dropped, so the cell still reads its register number.
    table.setCell(63, 0, "x");  // the register column never changes
    QCOMPARE(table.cell(63, 0), QStringLiteral("63"));
    table.setCell(5, 8, "1,500");
    QCOMPARE(table.data(table.index(5, 8)).toString(), QStringLiteral("1,500"));
    // row(Y, 5) reads the same text as column 8, so column 8 is Y's Data.
    QCOMPARE(table.row(Y, 5).data, QStringLiteral("1,500"));
    // Data is right-aligned and Command centred, checked on Y's columns 8 and 7.
    QCOMPARE(table.data(table.index(5, 8), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(table.data(table.index(5, 7), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The register column cannot be selected; the field columns can.
    QVERIFY(!(table.flags(table.index(5, 0)) & Qt::ItemIsSelectable));
    QVERIFY(table.flags(table.index(5, 1)) & Qt::ItemIsSelectable);

    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    // Narrowing the shown columns resets the model once and changes only columnCount, not the
    // stored cells.
    table.setShownColumns(6);
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(table.cell(5, 8), QStringLiteral("1,500"));  // hidden, not lost
}

void TestProgramTable::bulkChangesSignalOnce() {
    ProgramTable table;
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    std::array<ProgramRow, ProgramTable::kRegisters> rows;
    for (auto& row : rows) row = {"ABS", "1", "2", "3", "1", "1"};
    // Five fields fill X's Command to End P and leave Both, column 6, empty; one dataChanged spans
    // (0,1) to (63,5).
    table.setAxisRows(X, rows, 5);  // the 1-axis model has no Both
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), table.index(0, 1));
    QCOMPARE(changed[0][1].toModelIndex(), table.index(63, 5));
    QCOMPARE(table.cell(0, 6), QString());

    fillNamed(table);
    QCOMPARE(changed.count(), 2);
    // Setting cells equal to the current ones emits no dataChanged.
    table.setCells(table.cells());  // nothing changed, nothing said
    QCOMPARE(changed.count(), 2);
}

void TestProgramTable::cutAndPasteElsewhere() {
    ProgramTable table;
    fillNamed(table);
    // Fields are first register, last register, first column, last column: registers 3 to 5, X's
    // columns 1 to 6.
    const ProgramBlock block{3, 5, 1, 6};
    ClipBuffer clip;
    compareEdited(CutBlock(table, block, true, &clip), 3, 5, {true, false});
    // The buffer keeps one list of six texts per cut register.
    QCOMPARE(clip.size(), 3);
    QCOMPARE(clip[0], (QStringList{"3:1", "3:2", "3:3", "3:4", "3:5", "3:6"}));
    for (int r = 3; r <= 5; ++r) {
        QCOMPARE(rowTexts(table, r, 1, 6), QStringList(6, QString()));
        QCOMPARE(table.cell(r, 7), named(r, 7));  // the Y half is untouched
    }
    // Register 20 + r, column c gets the text cut from register 3 + r; register 23, below the
    // block, keeps its own.
    compareEdited(PasteBlock(table, {20, 22, 1, 6}, true, clip), 20, 22, {true, false});
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 6; ++c) QCOMPARE(table.cell(20 + r, c), named(3 + r, c));
    QCOMPARE(table.cell(23, 1), named(23, 1));

    // A block wider than the buffer keeps its extra cells; a narrower one drops the buffer's.
    compareEdited(PasteBlock(table, {30, 30, 5, 8}, true, clip), 30, 30, {true, true});
    // The block is one register high and four columns wide, so only clip[0]'s first four texts
    // land in columns 5 to 8; columns 4 and 9 and register 31 stay as they were, and both halves
    // count as touched.
    QCOMPARE(rowTexts(table, 30, 4, 9), (QStringList{"30:4", "3:1", "3:2", "3:3", "3:4", "30:9"}));
    QCOMPARE(table.cell(31, 5), named(31, 5));
}

void TestProgramTable::pasteOfASingleCell() {
    ProgramTable table;
    fillNamed(table);
    // Copies three Y registers by three columns without changing the table.
    const ClipBuffer clip = CopyBlock(table, {10, 12, 7, 9});
    // A one-cell block takes only the buffer's first text, "10:7"; its neighbours and register 41
    // keep theirs, and only X is touched.
    compareEdited(PasteBlock(table, {40, 40, 2, 2}, true, clip), 40, 40, {true, false});
    QCOMPARE(rowTexts(table, 40, 1, 3), (QStringList{"40:1", "10:7", "40:3"}));
    QCOMPARE(table.cell(41, 2), named(41, 2));
}

void TestProgramTable::blockFromCornersLeavesTheRegisterColumnOut() {
    // Corners come in any order: registers 12 and 3 become 3 to 12, and column 0 is raised to 1.
    const ProgramBlock block = ProgramBlock::fromCorners(12, 9, 3, 0);
    QCOMPARE((QList<int>{block.firstReg, block.lastReg, block.firstColumn, block.lastColumn}),
             (QList<int>{3, 12, 1, 9}));
}

void TestProgramTable::deleteMovesTheTouchedHalfUp() {
    ProgramTable table;
    fillNamed(table);
    // One Y cell removes all of Y's half of register 10: registers 11 to 63 move up one and 63 is
    // emptied, so the range is 10 to 63 and X is untouched.
    compareEdited(DeleteBlockRows(table, {10, 10, 8, 8}, true), 10, 63, {false, true});
    for (int r = 10; r < 63; ++r)
        for (int c = 7; c <= 11; ++c) QCOMPARE(table.cell(r, c), named(r + 1, c));
    QCOMPARE(rowTexts(table, 63, 7, 11), QStringList(5, QString()));
    QCOMPARE(table.cell(9, 7), named(9, 7));
    for (int r = 0; r < 64; ++r) QCOMPARE(table.cell(r, 1), named(r, 1));  // X stays
}

void TestProgramTable::deleteReachingTheLastRegister() {
    ProgramTable table;
    fillNamed(table);
    // With nothing below to move up, X's half of 60 to 63 is cleared and the range ends at 63.
    compareEdited(DeleteBlockRows(table, {60, 63, 2, 3}, true), 60, 63, {true, false});
    for (int r = 60; r <= 63; ++r) {
        QCOMPARE(rowTexts(table, r, 1, 6), QStringList(6, QString()));
        QCOMPARE(table.cell(r, 7), named(r, 7));
    }
    QCOMPARE(table.cell(59, 1), named(59, 1));
}

void TestProgramTable::deleteAllRowsEmptiesTheHalf() {
    ProgramTable table;
    fillNamed(table);
    // A block over both halves and every register leaves columns 1 to 11 empty.
    compareEdited(DeleteBlockRows(table, {0, 63, 5, 9}, true), 0, 63, {true, true});
    for (int r = 0; r < 64; ++r) QCOMPARE(rowTexts(table, r, 1, 11), QStringList(11, QString()));
}

void TestProgramTable::deleteOnTheOneAxisModel() {
    ProgramTable table;
    fillNamed(table);
    // The 1-axis X half has no Both: that column does not move.
    compareEdited(DeleteBlockRows(table, {0, 0, 1, 5}, false), 0, 63, {true, false});
    // Columns 1 to 5 of register 0 now hold register 1's texts; columns 6 and 7 do not move.
    QCOMPARE(rowTexts(table, 0, 1, 7),
             (QStringList{"1:1", "1:2", "1:3", "1:4", "1:5", "0:6", "0:7"}));
}

void TestProgramTable::insertWithFreeLastRows() {
    ProgramTable table;
    fillNamed(table);
    ProgramTable::Cells cells = table.cells();
    // X's cells of registers 62 and 63 hold only a blank, which counts as free, so inserting two
    // rows loses nothing.
    for (int c = 1; c <= 6; ++c) cells[62][c] = cells[63][c] = QStringLiteral(" ");
    table.setCells(cells);
    int asked = 0;
    // The callback is asked before rows in use would fall off the end; a refusal makes the result
    // empty.
    const auto edited = InsertBlockRows(table, {10, 11, 1, 6}, true, [&] {
        ++asked;
        return false;
    });
    // The rows falling off are free, so no question is asked.
    QCOMPARE(asked, 0);
    QVERIFY(edited);
    compareEdited(*edited, 10, 63, {true, false});
    // Two blank registers open at 10 and 11; X's rows from 12 on hold what was two above, and the
    // free 62 and 63 drop off.
    QCOMPARE(rowTexts(table, 10, 1, 6), QStringList(6, QString()));
    QCOMPARE(rowTexts(table, 11, 1, 6), QStringList(6, QString()));
    for (int r = 12; r < 64; ++r) QCOMPARE(table.cell(r, 1), named(r - 2, 1));
    QCOMPARE(table.cell(10, 7), named(10, 7));  // Y stays
}

void TestProgramTable::insertWithTheLastRegisterInUse() {
    ProgramTable table;
    fillNamed(table);
    const ProgramTable::Cells before = table.cells();
    int asked = 0;
    // Register 63 is in use, so the callback is asked once; its false leaves the table exactly as
    // before.
    QVERIFY(!InsertBlockRows(table, {5, 5, 8, 8}, true, [&] {
        ++asked;
        return false;
    }));
    QCOMPARE(asked, 1);
    QVERIFY(table.cells() == before);

    // Agreeing lets the insert go on: Y's half of register 5 is emptied, 63 takes 62's texts, the
    // old 63 is lost and X stays.
    const auto edited = InsertBlockRows(table, {5, 5, 8, 8}, true, [&] {
        ++asked;
        return true;
    });
    QCOMPARE(asked, 2);
    QVERIFY(edited);
    compareEdited(*edited, 5, 63, {false, true});
    QCOMPARE(rowTexts(table, 5, 7, 11), QStringList(5, QString()));
    QCOMPARE(table.cell(63, 11), named(62, 11));
    QCOMPARE(table.cell(5, 1), named(5, 1));
}

QTEST_GUILESS_MAIN(TestProgramTable)
#include "tst_program_table.moc"

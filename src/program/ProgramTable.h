#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "link/ProgramRegisters.h"
#include "program/ProgramRow.h"

namespace kx4 {

// The programs of both axes as the texts the editor grid shows: one row per
// register (model row r is register r, grid row r + 1 under the header row),
// columns as ProgramColumns. It is the one store of these texts; the grid
// shows it through this model. Bulk changes (uploads, block edits, files)
// go through setCells or setAxisRows and reach a view as one dataChanged.
class ProgramTable : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRegisters = kProgramRegisterCount;
    using Cells = std::array<std::array<QString, ProgramColumns::kCount>, kRegisters>;

    explicit ProgramTable(QObject* parent = nullptr);

    // Column 0 holds the register number and never changes.
    QString cell(int reg, int column) const;
    void setCell(int reg, int column, const QString& text);

    // The axis's cells of a register (Both is empty for Y).
    ProgramRow row(int axis, int reg) const;
    // Writes the first `fields` cells of the axis (ProgramFieldCount).
    void setRow(int axis, int reg, const ProgramRow& row, int fields);
    void setAxisRows(int axis, const std::array<ProgramRow, kRegisters>& rows, int fields);

    const Cells& cells() const { return cells_; }
    // Replaces every cell but the register numbers.
    void setCells(const Cells& cells);
    // Blanks every cell of columns 1 to 11.
    void clear();

    // The grid shows 12 columns, or 6 for the 1-axis model.
    int shownColumns() const { return shownColumns_; }
    void setShownColumns(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Cells cells_;
    int shownColumns_ = ProgramColumns::kCount;
};

}  // namespace kx4

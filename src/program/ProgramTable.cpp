/*
 * A Qt table model holding the text of every program cell, one row per register and both axes side
 * by side. setCell writes one cell and setCells takes a whole new grid. Both skip unchanged text
 * and the register column, and signal only over what changed. Row and axis writes copy the grid,
 * change the chosen fields and hand the copy to setCells. The shown column count switches between
 * the 1-axis and 2-axis grid with a model reset.
 */
#include "program/ProgramTable.h"

namespace kx4 {

namespace {

// Indexed by column. The Y half repeats the X headings without Both.
const std::array<QLatin1String, ProgramColumns::kCount> kHeaders = {
    QLatin1String("REG"),   QLatin1String("Command"), QLatin1String("Data"),
    QLatin1String("Speed"), QLatin1String("Timer"),   QLatin1String("End P"),
    QLatin1String("Both"),  QLatin1String("Command"), QLatin1String("Data"),
    QLatin1String("Speed"), QLatin1String("Timer"),   QLatin1String("End P")};

// The register column and any cell outside the grid cannot be written.
bool validCell(int reg, int column) {
    return reg >= 0 && reg < ProgramTable::kRegisters && column > ProgramColumns::kRegister &&
           column < ProgramColumns::kCount;
}

}  // namespace

ProgramTable::ProgramTable(QObject* parent) : QAbstractTableModel(parent) {
    // Column 0 is filled once here. setCells never touches it, so the numbers survive clear().
    for (int reg = 0; reg < kRegisters; ++reg)
        cells_[reg][ProgramColumns::kRegister] = QString::number(reg);
}

QString ProgramTable::cell(int reg, int column) const {
    // Any read outside the grid gives an empty string, so row() beyond the table returns empty
    // fields.
    if (reg < 0 || reg >= kRegisters || column < 0 || column >= ProgramColumns::kCount) return {};
    return cells_[reg][column];
}

void ProgramTable::setCell(int reg, int column, const QString& text) {
    if (!validCell(reg, column) || cells_[reg][column] == text) return;
    cells_[reg][column] = text;
    const QModelIndex changed = index(reg, column);
    emit dataChanged(changed, changed);
}

ProgramRow ProgramTable::row(int axis, int reg) const {
    ProgramRow row;
    // Reads as on the 2-axis model: X with Both gives six fields, and Y always gives five, at
    // columns 7 to 11.
    for (int f = 0; f < ProgramFieldCount(axis, true); ++f)
        row.field(f) = cell(reg, ProgramColumn(axis, f));
    return row;
}

void ProgramTable::setRow(int axis, int reg, const ProgramRow& row, int fields) {
    if (reg < 0 || reg >= kRegisters) return;
    // The grid is copied so the change goes out through setCells in one signal.
    Cells next = cells_;
    // fields limits the leading fields written; for example, 1 writes the command alone. The limit
    // never exceeds the axis's field count.
    for (int f = 0; f < qMin(fields, ProgramFieldCount(axis, true)); ++f)
        next[reg][ProgramColumn(axis, f)] = row.field(f);
    setCells(next);
}

void ProgramTable::setAxisRows(int axis, const std::array<ProgramRow, kRegisters>& rows,
                               int fields) {
    Cells next = cells_;
    for (int reg = 0; reg < kRegisters; ++reg)
        for (int f = 0; f < qMin(fields, ProgramFieldCount(axis, true)); ++f)
            next[reg][ProgramColumn(axis, f)] = rows[reg].field(f);
    setCells(next);
}

void ProgramTable::setCells(const Cells& cells) {
    // One signal over the rectangle that holds every change.
    int top = kRegisters, bottom = -1, left = ProgramColumns::kCount, right = -1;
    for (int reg = 0; reg < kRegisters; ++reg) {
        for (int column = ProgramColumns::kFirstX; column < ProgramColumns::kCount; ++column) {
            if (cells_[reg][column] == cells[reg][column]) continue;
            cells_[reg][column] = cells[reg][column];
            top = qMin(top, reg);
            bottom = qMax(bottom, reg);
            left = qMin(left, column);
            right = qMax(right, column);
        }
    }
    if (bottom >= 0) emit dataChanged(index(top, left), index(bottom, right));
}

void ProgramTable::clear() {
    // Default cells are empty strings. The register numbers stay, because setCells skips column 0.
    Cells blank;
    setCells(blank);
}

void ProgramTable::setShownColumns(int count) {
    // Any count other than the 1-axis count shows all twelve columns.
    const int shown = count == ProgramColumns::kCountOneAxis ? count : ProgramColumns::kCount;
    if (shown == shownColumns_) return;
    // A reset, since the column count changes.
    beginResetModel();
    shownColumns_ = shown;
    endResetModel();
}

int ProgramTable::rowCount(const QModelIndex& parent) const {
    // A flat table: an index with a valid parent has no rows.
    return parent.isValid() ? 0 : kRegisters;
}

int ProgramTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumns_;
}

QVariant ProgramTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const bool dataColumn = index.column() == ProgramColumn(X, ProgramRow::Data) ||
                                    index.column() == ProgramColumn(Y, ProgramRow::Data);
            // Both Data columns are right-aligned, and all other cells centred.
            return int(dataColumn ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        }
        default:
            return {};
    }
}

QVariant ProgramTable::headerData(int section, Qt::Orientation orientation, int role) const {
    // Each register is a row header of its own to assistive tools (the grid
    // shows the number in its first column instead), and each column header
    // says its axis, since both halves show the same headings.
    if (orientation == Qt::Vertical) {
        // Register rows give their number for display and "Register n" to assistive tools.
        if (section < 0 || section >= kRegisters) return {};
        if (role == Qt::DisplayRole) return QString::number(section);
        if (role == Qt::AccessibleTextRole) return QStringLiteral("Register %1").arg(section);
        return {};
    }
    if (section < 0 || section >= ProgramColumns::kCount) return {};
    if (role == Qt::DisplayRole) return QString(kHeaders[section]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::AccessibleTextRole) {
        if (section == ProgramColumns::kRegister) return QStringLiteral("Register");
        // Columns 1 to 6 are X and 7 to 11 are Y, so both "Data" headings can be told apart.
        const QLatin1String axis(section < ProgramColumns::kFirstY ? "X " : "Y ");
        return axis + kHeaders[section];
    }
    return {};
}

Qt::ItemFlags ProgramTable::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The register column never belongs to a selected block.
    if (index.column() == ProgramColumns::kRegister) return Qt::ItemIsEnabled;
    // No cell carries ItemIsEditable, so the view never edits a cell in place.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace kx4

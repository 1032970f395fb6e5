/*
 * Records table edits as steps on a QUndoStack, each holding snapshots of the whole table from
 * before and after. record takes the first snapshot, runs the change and pushes a step only if the
 * table differs. The push calls redo at once, which the step skips the first time. Undo and later
 * redos set the cells, mark each axis with changed cells as dirty and run afterStep. Loading a
 * program clears the stack.
 */
#include "program/ui/ProgramUndo.h"

#include <QAction>
#include <QMenu>
#include <QUndoCommand>

#include "link/ControllerState.h"
#include "program/ProgramMarks.h"
#include "widgets/UndoActions.h"

namespace kx4 {

namespace {

// The whole table before and after: 64 rows of short texts, and no step can
// miss a cell it touched.
class TableStep : public QUndoCommand {
public:
    // afterStep is held by reference to the ProgramUndo member; the stack holding the step is a
    // member of the same object.
    TableStep(ProgramTable& table, ProgramMarks& marks, const std::function<void()>& afterStep,
              ProgramTable::Cells before, ProgramTable::Cells after, const QString& text)
        : QUndoCommand(text),
          table_(table),
          marks_(marks),
          afterStep_(afterStep),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { apply(before_); }
    void redo() override {
        // The first redo is the edit itself, already made (and sent).
        if (done_) apply(after_);
        done_ = true;
    }

private:
    void apply(const ProgramTable::Cells& cells) {
        const ProgramTable::Cells& shown = table_.cells();
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg) {
            for (int column = ProgramColumns::kFirstX; column <= ProgramColumns::kLastY; ++column) {
                // Compared before setCells, because afterwards the shown cells equal the target.
                // Columns before kFirstY belong to X, the rest to Y.
                if (shown[reg][column] == cells[reg][column]) continue;
                marks_.setDirty(column < ProgramColumns::kFirstY ? X : Y, true);
            }
        }
        table_.setCells(cells);
        if (afterStep_) afterStep_();
    }

    ProgramTable& table_;
    ProgramMarks& marks_;
    const std::function<void()>& afterStep_;
    ProgramTable::Cells before_;
    ProgramTable::Cells after_;
    bool done_ = false;
};

}  // namespace

ProgramUndo::ProgramUndo(ProgramTable& table, ProgramMarks& marks, std::function<void()> afterStep,
                         QObject* parent)
    : QObject(parent), table_(table), marks_(marks), afterStep_(std::move(afterStep)) {
    // After a load, no step can bring back the previous program's cells.
    connect(&marks, &ProgramMarks::loaded, &stack_, &QUndoStack::clear);
}

void ProgramUndo::record(const QString& text, const std::function<void()>& change) {
    ProgramTable::Cells before = table_.cells();
    change();
    if (before == table_.cells()) return;
    stack_.push(new TableStep(table_, marks_, afterStep_, std::move(before), table_.cells(), text));
}

void ProgramUndo::addActions(QMenu& menu, QWidget& window) {
    // On an empty menu, value(0) is null and insertAction appends, so the items still go in.
    QAction* first = menu.actions().value(0);
    const UndoActions actions = MakeUndoActions(stack_, menu, window);
    menu.insertAction(first, actions.undo);
    menu.insertAction(first, actions.redo);
    menu.insertSeparator(first);
}

QString ProgramUndo::rowsText(const QString& edit, int rows) {
    // For example, ("Paste", 4) gives "Paste 4 rows" and ("Delete", 1) gives "Delete 1 row".
    return rows == 1 ? tr("%1 1 row").arg(edit) : tr("%1 %2 rows").arg(edit).arg(rows);
}

}  // namespace kx4

#include "program/ui/ProgramUndo.h"

#include <QAction>
#include <QMenu>
#include <QUndoCommand>

#include "link/ControllerState.h"

namespace kx4 {

namespace {

// The whole table before and after: 64 rows of short texts, and no step can
// miss a cell it touched.
class TableStep : public QUndoCommand {
public:
    TableStep(ProgramTable& table, ControllerState& state, const std::function<void()>& afterStep,
              ProgramTable::Cells before, ProgramTable::Cells after, const QString& text)
        : QUndoCommand(text),
          table_(table),
          state_(state),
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
                if (shown[reg][column] == cells[reg][column]) continue;
                state_.ProgramDirty[column < ProgramColumns::kFirstY ? X : Y] = true;
            }
        }
        table_.setCells(cells);
        if (afterStep_) afterStep_();
    }

    ProgramTable& table_;
    ControllerState& state_;
    const std::function<void()>& afterStep_;
    ProgramTable::Cells before_;
    ProgramTable::Cells after_;
    bool done_ = false;
};

}  // namespace

ProgramUndo::ProgramUndo(ProgramTable& table, ControllerState& state,
                         std::function<void()> afterStep, QObject* parent)
    : QObject(parent), table_(table), state_(state), afterStep_(std::move(afterStep)) {}

void ProgramUndo::record(const QString& text, const std::function<void()>& change) {
    ProgramTable::Cells before = table_.cells();
    change();
    if (before == table_.cells()) return;
    stack_.push(new TableStep(table_, state_, afterStep_, std::move(before), table_.cells(), text));
}

void ProgramUndo::addActions(QMenu& menu, QWidget& window) {
    QAction* first = menu.actions().value(0);
    QAction* undo = stack_.createUndoAction(&menu, tr("Undo"));
    undo->setObjectName(QStringLiteral("menuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack_.createRedoAction(&menu, tr("Redo"));
    redo->setObjectName(QStringLiteral("menuRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu.insertAction(first, undo);
    menu.insertAction(first, redo);
    menu.insertSeparator(first);
    window.addAction(undo);
    window.addAction(redo);
}

QString ProgramUndo::rowsText(const QString& edit, int rows) {
    return rows == 1 ? tr("%1 1 row").arg(edit) : tr("%1 %2 rows").arg(edit).arg(rows);
}

}  // namespace kx4

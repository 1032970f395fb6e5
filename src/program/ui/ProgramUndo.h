#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>

#include "program/ProgramTable.h"

class QMenu;
class QWidget;

namespace kx4 {

class ProgramMarks;

// Undo and redo of the program editor's edits: a stored row, and each block
// edit (Cut, Paste, Delete, Insert) as one step. A step puts the table back
// as it was and marks the axes whose cells it changed as changed, so the exit
// prompt and the download know the controller holds something else; it never
// writes to the controller itself.
class ProgramUndo : public QObject {
    Q_OBJECT
public:
    // afterStep: run after an undo or redo, to show the table again.
    ProgramUndo(ProgramTable& table, ProgramMarks& marks, std::function<void()> afterStep,
                QObject* parent = nullptr);

    // Runs `change` and records what it did to the table as one step named
    // `text`; a change that changed nothing leaves no step.
    void record(const QString& text, const std::function<void()>& change);

    // "Undo" and "Redo" at the top of the menu, with Ctrl+Z and
    // Ctrl+Shift+Z / Ctrl+Y, which work anywhere in `window`.
    void addActions(QMenu& menu, QWidget& window);

    QUndoStack& stack() { return stack_; }

    // "Paste 4 rows", "Delete 1 row".
    static QString rowsText(const QString& edit, int rows);

private:
    ProgramTable& table_;
    ProgramMarks& marks_;
    std::function<void()> afterStep_;
    QUndoStack stack_;
};

}  // namespace kx4

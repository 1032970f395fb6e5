#pragma once

#include <QObject>
#include <QUndoStack>

class QVBoxLayout;
class QWidget;

namespace kx4 {

class ParameterStore;

// Undo and redo of the parameter window's accepted entries and choices, as
// steps on the host's copy of the parameters. A step marks its axis changed,
// so the exit prompt and the download know the controller holds something
// else; it never writes to the controller itself.
class ParameterUndo : public QObject {
    Q_OBJECT
public:
    explicit ParameterUndo(ParameterStore& store, QObject* parent = nullptr);

    // An accepted entry of box `row` (parameter row + 1), from oldText to newText.
    void entered(int axis, int row, const QString& oldText, const QString& newText);
    // A choice of a mode (home: false) or home-search list, from one item to another.
    void chosen(int axis, bool home, int index, int oldItem, int newItem);

    // An Edit menu with Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) on top of the window.
    void addMenu(QWidget& window, QVBoxLayout& layout);

    QUndoStack& stack() { return stack_; }

private:
    ParameterStore& store_;
    QUndoStack stack_;
};

}  // namespace kx4

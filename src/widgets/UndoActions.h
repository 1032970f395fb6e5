#pragma once

class QAction;
class QMenu;
class QUndoStack;
class QWidget;

namespace kx4 {

struct UndoActions {
    QAction* undo;
    QAction* redo;
};

// "Undo" (Ctrl+Z) and "Redo" (Ctrl+Shift+Z, Ctrl+Y) of the stack, named
// menuUndo and menuRedo, owned by the menu; the shortcuts work anywhere in
// `window`, not only while the menu is open.
UndoActions MakeUndoActions(QUndoStack& stack, QMenu& menu, QWidget& window);

}  // namespace kx4

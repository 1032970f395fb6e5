/*
 * Creates a QUndoStack's undo and redo actions, parented to the menu, and adds both to the window
 * so their shortcuts work while the menu is closed. Redo gets two explicit shortcuts instead of
 * the platform's standard redo key.
 */
#include "widgets/UndoActions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

namespace kx4 {

UndoActions MakeUndoActions(QUndoStack& stack, QMenu& menu, QWidget& window) {
    QAction* undo = stack.createUndoAction(&menu, QMenu::tr("Undo"));
    undo->setObjectName(QStringLiteral("menuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack.createRedoAction(&menu, QMenu::tr("Redo"));
    redo->setObjectName(QStringLiteral("menuRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    window.addAction(undo);
    window.addAction(redo);
    return {undo, redo};
}

}  // namespace kx4

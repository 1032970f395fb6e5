/*
 * Records each accepted parameter entry and each mode or home-search choice as a step on a Qt undo
 * stack. Each step keeps both the old and new text or item, so undo and redo can write either one
 * back into the store. QUndoStack::push runs a step's redo at once, and SettingStep skips that
 * first run because the window has already made the change. The store's replaced signal clears the
 * stack, so no step can write a value from before the replacement.
 */
#include "parameters/ui/ParameterUndo.h"

#include <QMenu>
#include <QMenuBar>
#include <QUndoCommand>
#include <QVBoxLayout>

#include "link/Units.h"
#include "parameters/ParameterStore.h"
#include "widgets/UndoActions.h"

namespace kx4 {

namespace {

QString axisName(int axis) {
    return axis == X ? QStringLiteral("X") : QStringLiteral("Y");
}

// One setting of one axis, from one value to another; the first redo is the
// change itself, already made.
class SettingStep : public QUndoCommand {
public:
    using Apply = std::function<void(bool newValue)>;
    SettingStep(const QString& text, ParameterStore& store, int axis, Apply apply)
        : QUndoCommand(text), store_(store), axis_(axis), apply_(std::move(apply)) {}
    void undo() override { set(false); }
    // push calls redo immediately; done_ is still false then, so that call only arms the step and
    // later redos apply the new value.
    void redo() override {
        if (done_) set(true);
        done_ = true;
    }

private:
    // The axis is marked changed on undo as well, even when undo returns the value the controller
    // already holds.
    void set(bool newValue) {
        apply_(newValue);
        store_.setChanged(axis_, true);
    }
    ParameterStore& store_;
    int axis_;
    Apply apply_;
    bool done_ = false;
};

}  // namespace

ParameterUndo::ParameterUndo(ParameterStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    connect(&store, &ParameterStore::replaced, &stack_, &QUndoStack::clear);
}

void ParameterUndo::entered(int axis, int row, const QString& oldText, const QString& newText) {
    // An entry that leaves the text as it was pushes no step, so undo never stops on a step that
    // does nothing.
    if (oldText == newText) return;
    ParameterStore* store = &store_;
    // The step label counts from 1, so axis X row 2 reads "X parameter 3"; the lambda captures a
    // store pointer because it outlives this call inside the stack.
    stack_.push(new SettingStep(tr("%1 parameter %2").arg(axisName(axis)).arg(row + 1), store_,
                                axis, [store, axis, row, oldText, newText](bool newValue) {
                                    const QString& text = newValue ? newText : oldText;
                                    // The number is parsed from the text again on every undo and
                                    // redo, with no check that it parsed; it goes to index row + 1
                                    // while the text goes to row.
                                    store->setParamValue(axis, row + 1, ParseNumber(text, nullptr));
                                    store->setParamText(axis, row, text);
                                }));
}

void ParameterUndo::chosen(int axis, bool home, int index, int oldItem, int newItem) {
    // Choosing the item already selected pushes nothing.
    if (oldItem == newItem) return;
    ParameterStore* store = &store_;
    const QString text = home ? tr("%1 home search %2").arg(axisName(axis)).arg(index + 1)
                              : tr("%1 mode %2").arg(axisName(axis)).arg(index + 1);
    // One lambda serves both lists; home decides whether setHomeItem or setModeItem receives the
    // item, e.g. axis Y, home, index 0 is labelled "Y home search 1".
    stack_.push(new SettingStep(text, store_, axis,
                                [store, axis, home, index, oldItem, newItem](bool newValue) {
                                    const int item = newValue ? newItem : oldItem;
                                    if (home)
                                        store->setHomeItem(axis, index, item);
                                    else
                                        store->setModeItem(axis, index, item);
                                }));
}

void ParameterUndo::addMenu(QWidget& window, QVBoxLayout& layout) {
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("menuBarParameter"));
    QMenu* edit = bar->addMenu(tr("Edit(&E)"));
    edit->setObjectName(QStringLiteral("menuEditTop"));
    const UndoActions actions = MakeUndoActions(stack_, *edit, window);
    edit->addAction(actions.undo);
    edit->addAction(actions.redo);
    // Setting the bar as the layout's menu bar places it above the window's contents rather than
    // among them.
    layout.setMenuBar(bar);
}

}  // namespace kx4

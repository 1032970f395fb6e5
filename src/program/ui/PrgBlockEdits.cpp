/*
 * Carries out the program editor's block commands (cut, copy, paste, delete and insert) on the
 * grid's selected cells, from the Edit menu or the grid's keys. Each command runs between begin
 * and end. begin refuses while a row edit is pending; otherwise it disables the windows and pauses
 * polling. end resumes polling, makes the editor reload the current row and enables the windows
 * again. The table changes run inside the editor's undo record, labelled with the action and the
 * row count. The rows they return are sent through ProgramStore, with a progress notice for larger
 * edits while connected. ClipBuffer_ keeps the copied block from one command to the next.
 */
#include "program/ui/PrgBlockEdits.h"

#include <QAction>
#include <QKeyEvent>
#include <QTableView>
#include <QWindow>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "program/ProgramStore.h"
#include "program/ui/FrmEditMsg.h"
#include "program/ui/FrmPrgEdit.h"
#include "program/ui/ProgramUndo.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

// The distance, in twips, from the editor's top-left corner to the notice; it is converted to
// pixels when the notice is placed.
constexpr int kNoticeOffsetTwips = 3000;
// The notice shows when more than this many rows follow the first one.
constexpr int kQuietRowSpan = 3;

// These are positions in menuEdit; position 3 is the separator and has no item here.
enum EditItem { CutItem = 0, CopyItem = 1, PasteItem = 2, DeleteItem = 4, InsertItem = 5 };

}  // namespace

// The editor's menus must already be built, since their actions are connected here.
PrgBlockEdits::PrgBlockEdits(Host& host, ProgramStore& programs, FrmPrgEdit& editor,
                             QObject* parent)
    : QObject(parent), host_(host), programs_(programs), editor_(editor) {
    connect(editor_.menuEdit[CutItem], &QAction::triggered, this, &PrgBlockEdits::Cut);
    connect(editor_.menuEdit[CopyItem], &QAction::triggered, this, &PrgBlockEdits::Copy);
    connect(editor_.menuEdit[PasteItem], &QAction::triggered, this, &PrgBlockEdits::Paste);
    connect(editor_.menuEdit[DeleteItem], &QAction::triggered, this, &PrgBlockEdits::Delete);
    connect(editor_.menuEdit[InsertItem], &QAction::triggered, this, &PrgBlockEdits::Insert);
}

PrgBlockEdits::~PrgBlockEdits() = default;

FrmEditMsg* PrgBlockEdits::notice() const {
    return frmEditMsg_.get();
}

// With no selection, the current cell alone forms the block, and a missing current row (-1)
// becomes register 0. Otherwise the block is the smallest rectangle around every selected range.
// For example, rows 2 to 3 in column 1 plus rows 5 to 6 in column 4 give rows 2 to 6 and columns 1
// to 4.
ProgramBlock PrgBlockEdits::block() const {
    const QItemSelection selection = editor_.MSFlexGrid1->selectionModel()->selection();
    QModelIndex current = editor_.MSFlexGrid1->currentIndex();
    if (selection.isEmpty()) {
        const int reg = qMax(0, current.row());
        return ProgramBlock::fromCorners(reg, current.column(), reg, current.column());
    }
    // The start values lie past each edge, so the first range sets all four.
    int top = ProgramTable::kRegisters, bottom = -1, left = ProgramColumns::kCount, right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = qMin(top, range.top());
        bottom = qMax(bottom, range.bottom());
        left = qMin(left, range.left());
        right = qMax(right, range.right());
    }
    return ProgramBlock::fromCorners(top, left, bottom, right);
}

// A pending row edit stops the command with a message, because end reloads the current row and
// would overwrite the edit.
bool PrgBlockEdits::begin() {
    if (editor_.editPending()) {
        host_.prompter().inform(LoadMessage(kEditingMessage));
        return false;
    }
    host_.windows.EnableWindows(false);
    host_.poller.PausePolling();
    return true;
}

// Setting mEditRegNo to -1 makes GridRowColChange reload the current register even when it is
// already shown, so the edit lines show the changed table.
void PrgBlockEdits::end() {
    host_.poller.ResumePolling();
    editor_.mEditRegNo = -1;
    editor_.GridRowColChange();
    host_.windows.EnableWindows(true);
    editor_.activateWindow();
    if (frmEditMsg_) frmEditMsg_->hide();
}

// The notice shows only while connected and only when the span is greater than kQuietRowSpan. For
// example, rows 10 to 13 (span 3) show nothing, while rows 10 to 14 do. The notice is made once,
// placed off the editor's corner and then reused.
void PrgBlockEdits::ShowEditNotice(int first, int last, const QString& text) {
    if (!host_.state.Connected() || last - first <= kQuietRowSpan) return;
    if (!frmEditMsg_) {
        frmEditMsg_ = std::make_unique<FrmEditMsg>();
        const int offset = TwipsToPixels(kNoticeOffsetTwips, &editor_);
        frmEditMsg_->move(editor_.pos() + QPoint(offset, offset));
        // It stays above the editor, as a dialog of it would.
        frmEditMsg_->winId();
        if (QWindow* over = editor_.windowHandle())
            frmEditMsg_->windowHandle()->setTransientParent(over);
    }
    frmEditMsg_->start(text);
    frmEditMsg_->show();
}

// For each register sent, the callback moves the notice to that register and blinks it. The
// callback does nothing if no notice has ever been made.
void PrgBlockEdits::send(const EditedRows& rows) {
    programs_.rows.SendRows(rows, [this](int reg) {
        if (!frmEditMsg_) return;
        frmEditMsg_->setRegister(reg);
        frmEditMsg_->BlinkEditNotice();
    });
}

// ClearAndSelect replaces the whole selection, so the block is selected again after its rows have
// moved.
void PrgBlockEdits::selectBlock(const ProgramBlock& b) {
    const ProgramTable& table = programs_.table;
    editor_.MSFlexGrid1->selectionModel()->select(
        QItemSelection(table.index(b.firstReg, b.firstColumn),
                       table.index(b.lastReg, b.lastColumn)),
        QItemSelectionModel::ClearAndSelect);
}

// Copy leaves the table as it is and sends nothing, but it still passes through begin and end.
void PrgBlockEdits::Copy() {
    if (!begin()) return;
    ClipBuffer_ = CopyBlock(programs_.table, block());
    end();
}

void PrgBlockEdits::Cut() {
    if (!begin()) return;
    const ProgramBlock b = block();
    ShowEditNotice(b.firstReg, b.lastReg, QStringLiteral("Cut"));
    EditedRows rows;
    // The label counts the rows of the block: rows 4 to 7 give 4.
    editor_.undo().record(ProgramUndo::rowsText(tr("Cut"), b.lastReg - b.firstReg + 1), [&] {
        rows = CutBlock(programs_.table, b, host_.state.is2Axis(), &ClipBuffer_);
    });
    send(rows);
    end();
}

void PrgBlockEdits::Paste() {
    if (!begin()) return;
    const ProgramBlock b = block();
    ShowEditNotice(b.firstReg, b.lastReg, QStringLiteral("Paste"));
    EditedRows rows;
    editor_.undo().record(ProgramUndo::rowsText(tr("Paste"), b.lastReg - b.firstReg + 1), [&] {
        rows = PasteBlock(programs_.table, b, host_.state.is2Axis(), ClipBuffer_);
    });
    send(rows);
    end();
}

void PrgBlockEdits::Delete() {
    if (!begin()) return;
    const ProgramBlock b = block();
    // While BlockEditing is set, scroll-bar changes do not scroll the grid during the row moves.
    editor_.BlockEditing = true;
    EditedRows rows;
    editor_.undo().record(ProgramUndo::rowsText(tr("Delete"), b.lastReg - b.firstReg + 1), [&] {
        rows = DeleteBlockRows(programs_.table, b, host_.state.is2Axis());
    });
    editor_.BlockEditing = false;
    selectBlock(b);
    // Delete and Insert shift every row below the block, so the notice covers the rows up to the
    // last register. For example, if the last register is 63, a block starting at 59 spans 4 and
    // shows the notice, while one starting at 60 spans 3 and does not.
    ShowEditNotice(b.firstReg, ProgramTable::kRegisters - 1, QStringLiteral("Delete"));
    send(rows);
    end();
}

void PrgBlockEdits::Insert() {
    if (!begin()) return;
    const ProgramBlock b = block();
    editor_.BlockEditing = true;
    std::optional<EditedRows> rows;
    editor_.undo().record(ProgramUndo::rowsText(tr("Insert"), b.lastReg - b.firstReg + 1), [&] {
        // InsertBlockRows asks this callback, and the Ok answer returns true. When rows comes back
        // empty, the windows and polling are restored by hand instead of through end, so the
        // current row is not reloaded and nothing is sent.
        rows = InsertBlockRows(programs_.table, b, host_.state.is2Axis(), [this] {
            const Answer answer = host_.prompter().show({LoadMessage(kDropLastQuestion),
                                                         PromptButtons::OkCancel,
                                                         PromptIcon::Question,
                                                         Answer::Ok,
                                                         {}});
            return answer == Answer::Ok;
        });
    });
    editor_.BlockEditing = false;
    if (!rows) {
        host_.windows.EnableWindows(true);
        editor_.activateWindow();
        host_.poller.ResumePolling();
        return;
    }
    selectBlock(b);
    ShowEditNotice(b.firstReg, ProgramTable::kRegisters - 1, QStringLiteral("Insert"));
    send(*rows);
    end();
}

// Returns true on both press and release for the five command keys, so the caller can keep them
// from the grid; other keys and events return false. The keypad modifier is ignored, so the
// keypad's Delete and Insert count too.
bool PrgBlockEdits::GridKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    void (PrgBlockEdits::*command)() = nullptr;
    if (mods == Qt::ControlModifier) {
        if (key->key() == Qt::Key_X) command = &PrgBlockEdits::Cut;
        if (key->key() == Qt::Key_C) command = &PrgBlockEdits::Copy;
        if (key->key() == Qt::Key_V) command = &PrgBlockEdits::Paste;
    } else if (mods == Qt::NoModifier) {
        if (key->key() == Qt::Key_Delete) command = &PrgBlockEdits::Delete;
        if (key->key() == Qt::Key_Insert) command = &PrgBlockEdits::Insert;
    }
    if (!command) return false;
    // The press is swallowed (the grid would copy to the system clipboard);
    // the command runs on the release, once per stroke.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) (this->*command)();
    return true;
}

}  // namespace kx4

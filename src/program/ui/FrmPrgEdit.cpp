/*
 * The program editor window. It shows the program table in a grid above one edit line per axis,
 * with a register box and a scroll bar. The grid selection, the register box and the scroll bar
 * are kept pointing at the same register, mEditRegNo. EditPending records unentered changes in the
 * edit lines, and moving to another register asks whether to keep them. Enter validates the lines,
 * hands the store to the undo history and sends the row to the controller. The movingGrid_ and
 * GridSyncing flags, and the marks' loading state, stop these widgets from re-triggering one
 * another while the code moves them itself.
 */
#include "program/ui/FrmPrgEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/ModelRule.h"
#include "link/Units.h"
#include "program/ProgramCellText.h"
#include "program/ProgramCommands.h"
#include "program/ProgramEntry.h"
#include "program/ProgramLegend.h"
#include "program/ProgramStore.h"
#include "program/ui/DataBoxText.h"
#include "program/ui/FrmPrgEditAccessibility.h"
#include "program/ui/PrgBlockEdits.h"
#include "program/ui/PrgPreviewPane.h"
#include "program/ui/ProgramGridSizing.h"
#include "program/ui/ProgramUndo.h"
#include "widgets/Indexed.h"
#include "widgets/OnLineLabel.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

// Index of the last register, the upper limit that register entries are checked against.
constexpr int kLastRegister = ProgramTable::kRegisters - 1;

// At its first show the window is placed this far up and to the left of its parent.
constexpr int kOffsetFromMainTwips = 1000;

}  // namespace

FrmPrgEdit::FrmPrgEdit(Host& host, ProgramStore& programs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), host_(host), programs_(programs) {
    setObjectName(QStringLiteral("frmPrgEdit"));
    // The designed title until the model set-up names the model.
    setWindowTitle(QStringLiteral("KX4S2A Program Edit"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* heads = new QHBoxLayout;
    heads_ = heads;
    heads->setSpacing(0);
    lblHead[X] = named(new QLabel(QStringLiteral("Xaxis"), central), indexed("lblHead", X));
    lblHead[Y] = named(new QLabel(QStringLiteral("Yaxis"), central), indexed("lblHead", Y));
    for (QLabel* head : lblHead) {
        head->setAlignment(Qt::AlignCenter);
        head->setFrameShape(QFrame::Panel);
        heads->addWidget(head);
    }
    heads->addStretch();
    layout->addLayout(heads);

    MSFlexGrid1 = named(new QTableView(central), QStringLiteral("MSFlexGrid1"));
    // The grid views the shared program table directly; no separate copy is made for display.
    MSFlexGrid1->setModel(&programs_.table);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Cells are never edited in place. Changes go through the edit lines and Enter, or through the
    // block edits.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(false);
    // The filter hands the grid's events to the block edits; see eventFilter.
    MSFlexGrid1->installEventFilter(this);
    layout->addWidget(MSFlexGrid1);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // The guard is set only inside selectGridRow. It stops a selection the code makes itself
        // from being handled as the operator choosing a row.
        if (!movingGrid_) GridRowColChange();
    });

    layout->addWidget(buildEditLines());

    auto* buttons = new QHBoxLayout;
    cmdEdit[EditEnter] =
        named(new QPushButton(QStringLiteral("Enter"), central), indexed("cmdEdit", EditEnter));
    cmdEdit[EditReset] =
        named(new QPushButton(QStringLiteral("Reset"), central), indexed("cmdEdit", EditReset));
    cmdClose = named(new QPushButton(QStringLiteral("Close"), central), QStringLiteral("cmdClose"));
    lblOnLine = named(new OnLineLabel(central), QStringLiteral("lblOnLine"));
    lblOnLine->setAlignment(Qt::AlignCenter);
    lblOnLine->setMinimumWidth(90);
    buttons->addWidget(cmdEdit[EditEnter]);
    buttons->addWidget(cmdEdit[EditReset]);
    buttons->addStretch();
    buttons->addWidget(lblOnLine);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    layout->addWidget(buildLegend());
    setCentralWidget(central);
    buildMenus();
    new PrgPreviewPane(host_, programs_.table, *this);
    applyAccessibleNames(*this);
    applyTabOrder(*this);

    connect(cmdEdit[EditEnter], &QPushButton::clicked, this, &FrmPrgEdit::EnterClicked);
    // Reset reloads the stored cells of the register being edited, throwing away what was typed
    // into the lines.
    connect(cmdEdit[EditReset], &QPushButton::clicked, this, [this] { EditPrgRow(mEditRegNo); });
    connect(cmdClose, &QPushButton::clicked, this, &FrmPrgEdit::hide);
    connect(txtReg, &QLineEdit::textChanged, this, &FrmPrgEdit::RegisterChanged);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmPrgEdit::ScrollChanged);
    lblOnLine->setOnLine(host_.display.onLineShown());
    connect(&host_.display, &MainDisplay::onLineChanged, lblOnLine, &OnLineLabel::setOnLine);

    // After an undo or redo, mEditRegNo is set to -1. That makes SelectEditRegister see a
    // different register, so the current row is reloaded into the lines with the restored cells.
    undo_ = new ProgramUndo(
        programs_.table, programs_.marks,
        [this] {
            mEditRegNo = -1;
            GridRowColChange();
        },
        this);
    // The undo actions go into the Edit menu, looked up by its object name.
    undo_->addActions(*menuBar()->findChild<QMenu*>(QStringLiteral("menuEditTop")), *this);
    blockEdits_ = new PrgBlockEdits(host_, programs_, *this, this);
    // A row the controller did not take is said here, whichever window sent it.
    connect(&programs_.rows, &ProgramRowSender::rowFailed, this,
            [this](const ProgramOutcome& outcome) {
                // The message comes from the outcome, shown with an exclamation icon and an OK
                // button.
                host_.prompter().show(
                    {outcome.message, PromptButtons::Ok, PromptIcon::Exclamation, Answer::Ok, {}});
            });
    // The window is registered so that it can be disabled as a whole while other work runs, and
    // brought to the front.
    host_.windows.install(
        WorkingWindows::ProgramEditor, this, [this](bool on) { setEnabled(on); },
        [this] { activateWindow(); });
    // Runs last, after the table columns, lines and widgets exist.
    GridSetUp();
}

FrmPrgEdit::~FrmPrgEdit() = default;

bool FrmPrgEdit::withBoth(int line) const {
    // Only the X line of the 2-axis model has a Both entry.
    return line == X && host_.state.is2Axis();
}

void FrmPrgEdit::GridSetUp() {
    // While the guard lives, marks.loading() is true. EditPrgRow, RegisterChanged, CommandChosen
    // and ListChanged then return early, so the resets below load nothing and mark nothing as
    // pending.
    const ProgramMarks::Loading loading(programs_.marks);
    EditPending = false;
    BlockEditing = false;

    const bool oneAxis = IsOneAxisModel(host_.state.ModelName());
    // The 1-axis model hides the Y columns.
    programs_.table.setShownColumns(oneAxis ? ProgramColumns::kCountOneAxis
                                            : ProgramColumns::kCount);
    SizeProgramGrid(MSFlexGrid1, heads_, lblHead, oneAxis);

    txtReg->setText(QStringLiteral("0"));
    VScroll1->setValue(0);
    mEditRegNo = 0;
    // Selecting through selectGridRow sets movingGrid_, so this does not count as a row change.
    selectGridRow(0);
    MSFlexGrid1->scrollToTop();

    for (int a = 0; a < 2; ++a) {
        // An index of -1 leaves each command box blank until a row is loaded.
        lines_[a]->controls().command->setCurrentIndex(-1);
        lines_[a]->ApplyEnabling(withBoth(a));
        lines_[a]->CommandDataSaved = false;
    }
    // Cleared again at the end, so nothing done during set-up leaves an edit pending.
    EditPending = false;
}

void FrmPrgEdit::ApplyModel(const QString& titleModel, bool yEnabled) {
    setWindowTitle(titleModel + QStringLiteral(" Program Edit"));
    lblY->setEnabled(yEnabled);
    txtData[Y]->clear();
    txtData[Y]->setEnabled(yEnabled);
    // The Y controls from SetBoth to SetEndPY are blanked and then enabled only when Y exists.
    for (int i = SetBoth; i <= SetEndPY; ++i) {
        cmbSet[i]->setCurrentIndex(-1);
        cmbSet[i]->setEnabled(yEnabled);
    }
    cmbSet[SetBoth]->setVisible(yEnabled);
    lblBoth->setVisible(yEnabled);
    GridSetUp();
    // The default size is the model's: the 1-axis editor is narrower. The
    // layouts take the new columns first, so that the size hint knows them.
    centralWidget()->layout()->activate();
    layout()->activate();
    adjustSize();
}

void FrmPrgEdit::RefreshLegend() {
    const ParamValues& values = host_.parameters().paramValues();
    Label10->setText(ProgramLegend(values, X, LegendKind::Speed));
    Label11->setText(ProgramLegend(values, X, LegendKind::Timer));
    Label12->setText(ProgramLegend(values, X, LegendKind::EndPulse));
    // On the 1-axis model the Y legend labels are left as they are.
    if (!host_.state.is2Axis()) return;
    Label13->setText(ProgramLegend(values, Y, LegendKind::Speed));
    Label14->setText(ProgramLegend(values, Y, LegendKind::Timer));
    Label15->setText(ProgramLegend(values, Y, LegendKind::EndPulse));
}

void FrmPrgEdit::ResetToFirstRow() {
    // The table holds new contents: edits of the old ones are not asked about.
    EditPending = false;
    // GridSyncing keeps ScrollChanged from selecting the grid row while the box and scroll bar
    // move; the row is selected once, explicitly, below.
    GridSyncing = true;
    txtReg->setText(QStringLiteral("0"));
    VScroll1->setValue(0);
    GridSyncing = false;
    mEditRegNo = 0;
    selectGridRow(0);
    MSFlexGrid1->scrollToTop();
    // Loaded explicitly, because the scroll bar already at 0 emits no change and so would load
    // nothing.
    EditPrgRow(0);
}

void FrmPrgEdit::ShowTaughtRow(int reg) {
    // A taught row is reloaded only when it is the register shown in the box, so edits to another
    // register are left alone.
    if (reg == shownRegister()) EditPrgRow(reg);
}

int FrmPrgEdit::shownRegister() const {
    bool ok = false;
    const double value = ParseNumber(txtReg->text(), &ok);
    // The number is rounded to the nearest whole value, so "3.6" gives 4 and "2.5" gives 2 under
    // the default rounding. Text that is not a number gives -1.
    return ok ? int(std::nearbyint(value)) : -1;
}

void FrmPrgEdit::EditPrgRow(int regNo) {
    // Nothing is loaded during loading or for a register outside 0..kLastRegister.
    if (programs_.marks.loading() || regNo < 0 || regNo > kLastRegister) return;
    const int lineCount = host_.state.is2Axis() ? 2 : 1;
    for (int a = 0; a < lineCount; ++a) lines_[a]->Load(programs_.table.row(a, regNo), withBoth(a));
    EditPending = false;
    // Both lines drop any saved command data, including the Y line on the 1-axis model.
    for (auto& line : lines_) line->CommandDataSaved = false;
}

bool FrmPrgEdit::EnterEditedRow() {
    const int n = mEditRegNo;
    if (n < 0 || n > kLastRegister) return false;
    const ControllerState& st = host_.state;
    const bool two = st.is2Axis();
    bool valid = true;
    for (int a = 0; a < (two ? 2 : 1); ++a) {
        CheckFailures failures;
        // Each line is checked, and every failure message is shown one by one. If any line fails,
        // nothing is stored or sent.
        if (!CheckInput(st, host_.parameters().paramValues(), a, lines_[a]->input(withBoth(a)),
                        &failures))
            valid = false;
        for (const int message : failures) host_.prompter().inform(LoadMessage(message));
    }
    if (!valid) return false;
    // The store goes through the undo history as the edit "Edit row n".
    undo_->record(tr("Edit row %1").arg(n), [this, n] { StoreEditedRow(n); });
    // X is always sent, and Y only on the 2-axis model.
    programs_.rows.SendRows({n, n, {true, two}});
    return true;
}

void FrmPrgEdit::StoreEditedRow(int regNo) {
    const ControllerState& st = host_.state;
    const bool two = st.is2Axis();
    for (int a = 0; a < (two ? 2 : 1); ++a) {
        const PrgEditLine::Controls& c = lines_[a]->controls();
        const ProgramRow row =
            EnteredProgramRow(host_.parameters().paramValues(), a, lines_[a]->input(withBoth(a)));
        // The box shows the number as stored, whole (a pair keeps its two boxes).
        const ProgramCommandSpec* spec = FindProgramCommand(row.command);
        // Only single-data commands and moves get their box rewritten. Commands without data have
        // nothing to show.
        if (spec && !spec->pairData() && (spec->moveFlags || spec->data != DataKind::None))
            ShowWholeText(c.data, row.data);
        // The speed chosen for a move is remembered. CommandChosen passes it to a line whose
        // command was changed.
        if (spec && spec->moveFlags) LastSpeedIndex[a] = c.speed->currentIndex();
        programs_.table.setRow(a, regNo, row, ProgramFieldCount(a, two));
    }
    for (auto& line : lines_) line->CommandDataSaved = false;
    EditPending = false;
}

bool FrmPrgEdit::SelectEditRegister(int reg) {
    // Returns false for the register already being edited, so callers skip reloading it and keep
    // the typed edits.
    if (reg == mEditRegNo) return false;
    if (EditPending) {
        const Answer answer = host_.prompter().show({LoadMessage(kKeepEditsQuestion),
                                                     PromptButtons::YesNo,
                                                     PromptIcon::Question,
                                                     Answer::Yes,
                                                     {}});
        // The answer Yes enters the pending edits into the old register before mEditRegNo moves
        // on.
        if (answer == Answer::Yes) EnterEditedRow();
    }
    mEditRegNo = reg;
    return true;
}

void FrmPrgEdit::GridRowColChange() {
    // The row is -1 when the grid has no current cell.
    const int r = MSFlexGrid1->currentIndex().row();
    if (r < 0 || !SelectEditRegister(r)) return;
    // GridSyncing keeps ScrollChanged from reselecting the row that the grid already has.
    GridSyncing = true;
    txtReg->setText(QString::number(r));
    VScroll1->setValue(r);
    GridSyncing = false;
    EditPrgRow(r);
}

void FrmPrgEdit::RegisterChanged() {
    if (programs_.marks.loading()) return;
    // The text is parsed against 0..kLastRegister.
    const RegisterEntry entry = ParseRegisterEntry(txtReg->text(), kLastRegister);
    const bool number = entry.kind != RegisterEntry::NotANumber;
    // Text that is no number is said at once; a number out of range first
    // shows where it was brought.
    if (!number) host_.prompter().inform(LoadMessage(kRegisterQuestion));
    // Text that is not a number falls back to the scroll bar's register.
    const int reg = number ? entry.reg : VScroll1->value();
    if (!entry.valid()) {
        // The correction is written with signals blocked, so this slot is not re-entered.
        const QSignalBlocker quiet(txtReg);
        txtReg->setText(QString::number(reg));
    }
    if (entry.kind == RegisterEntry::OutOfRange)
        host_.prompter().inform(LoadMessage(kRegisterQuestion));
    // Moving the scroll bar runs ScrollChanged, which selects the grid row and loads the register.
    VScroll1->setValue(reg);
}

void FrmPrgEdit::RegisterLeft() {
    const RegisterEntry entry = ParseRegisterEntry(txtReg->text(), kLastRegister);
    if (entry.kind == RegisterEntry::NotANumber) {
        host_.prompter().inform(LoadMessage(kRegisterQuestion));
        // The box is reset to the scroll bar's register.
        txtReg->setText(QString::number(VScroll1->value()));
        // Focus is returned after the current focus change has finished. Setting it at once would
        // be overridden by the change still in progress.
        QTimer::singleShot(0, txtReg, [box = txtReg] { box->setFocus(Qt::OtherFocusReason); });
        return;
    }
    const int reg = entry.reg;
    if (SelectEditRegister(reg)) {
        scrollGridTo(reg);
        EditPrgRow(reg);
    }
    // Set afterwards even when the register did not change, so the scroll bar matches an entry
    // such as "05".
    VScroll1->setValue(reg);
}

void FrmPrgEdit::ScrollChanged(int value) {
    // Selects the grid row for the new value, unless the change comes from the grid itself.
    if (!GridSyncing) selectGridRow(value);
    // The box is rewritten only when its text differs, which avoids a needless textChanged and a
    // second pass through RegisterChanged.
    if (txtReg->text() != QString::number(value)) txtReg->setText(QString::number(value));
    if (SelectEditRegister(value)) EditPrgRow(value);
    // While a block edit runs, the grid is not scrolled on each step.
    if (!BlockEditing) scrollGridTo(value);
}

void FrmPrgEdit::selectGridRow(int reg) {
    const ProgramTable& table = programs_.table;
    const QModelIndex first = table.index(reg, ProgramColumns::kFirstX);
    const QModelIndex last = table.index(reg, table.columnCount() - 1);
    movingGrid_ = true;
    // The current index is placed on the row's first X cell without changing the selection. Then
    // the whole row, from the first X column to the last column, is selected, all under
    // movingGrid_.
    MSFlexGrid1->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    MSFlexGrid1->selectionModel()->select(QItemSelection(first, last),
                                          QItemSelectionModel::ClearAndSelect);
    movingGrid_ = false;
}

void FrmPrgEdit::scrollGridTo(int reg) {
    QTableView* grid = MSFlexGrid1;
    const QModelIndex index = programs_.table.index(reg, 0);
    const QRect shown = grid->viewport()->rect();
    const QRect cell = grid->visualRect(index);
    // A row that is already fully visible leaves the view where it is.
    if (shown.contains(cell)) return;
    // The row stands last when the view lies above it, else first.
    const int top = grid->rowAt(0);
    grid->scrollTo(
        index, top < reg ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop);
}

void FrmPrgEdit::CommandChosen(int line) {
    if (programs_.marks.loading()) return;
    PrgEditLine& edit = *lines_[line];
    const int n = shownRegister();
    // The command stored in the table for the shown register is what the line's choice is compared
    // against.
    const QString stored = programs_.table.cell(n, ProgramColumn(line, ProgramRow::Command));
    if (edit.command() != stored) {
        // The entries for the stored command are saved only on the first change away from it, so
        // switching between several other commands keeps the original entries.
        if (!edit.CommandDataSaved) {
            edit.SaveCommandData(withBoth(line));
            edit.CommandDataSaved = true;
        }
        edit.EditCommandDataInit(LastSpeedIndex[line], withBoth(line));
    } else if (edit.CommandDataSaved) {
        // Choosing the stored command again brings back the saved entries.
        edit.GetCommandData(withBoth(line));
        edit.CommandDataSaved = false;
    }
}

void FrmPrgEdit::ListChanged() {
    // Changes made while loading are not the operator's, so they leave no pending edit.
    if (!programs_.marks.loading()) EditPending = true;
}

void FrmPrgEdit::EnterClicked() {
    if (!EnterEditedRow()) return;
    const int n = shownRegister();
    // After a successful Enter the box moves to the next register, and its textChanged loads that
    // row. On the last register the box stays put.
    if (n >= 0 && n < kLastRegister) txtReg->setText(QString::number(n + 1));
}

bool FrmPrgEdit::eventFilter(QObject* watched, QEvent* event) {
    // All grid events go to the block edits, and they are consumed only when the block edits
    // handle them.
    if (watched == MSFlexGrid1) return blockEdits_ && blockEdits_->GridKey(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QMainWindow::eventFilter(watched, event);
    // Selected after Qt has handled the focus event itself, so a mouse click that gives focus does
    // not undo the selection.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box != txtReg) return false;
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or another window taking the focus is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) RegisterLeft();
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RegisterLeft();
            // Enter is consumed here, so it goes no further once it has committed the register.
            return true;
        }
    }
    return false;
}

void FrmPrgEdit::showEvent(QShowEvent* event) {
    // Placed only once, relative to the parent's position at that first show.
    if (!placed_ && parentWidget()) {
        placed_ = true;
        const int offset = TwipsToPixels(kOffsetFromMainTwips, this);
        move(parentWidget()->pos() - QPoint(offset, offset));
    }
    QMainWindow::showEvent(event);
}

void FrmPrgEdit::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, so its state and the undo history survive for the next show.
    event->ignore();
    hide();
}

}  // namespace kx4

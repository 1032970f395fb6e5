/*
 * Builds the parameter window: tabs of controls for the mode choices, numeric parameters and
 * home-search choices of the X and Y axes, kept in step with the ParameterStore. Store changes
 * arrive through settingChanged and are shown with showing_ set, so a control filled in by the
 * window is not taken as an operator's edit. A changed choice box is stored, recorded for undo
 * and, when connected, queued as a write through ParameterTransfer; otherwise the axis is only
 * marked changed. A parameter box counts only once edited: Enter or leaving the box validates the
 * text and then takes the same store, undo and write path, while a rejected text reverts to the
 * accepted one.
 */
#include "parameters/ui/FrmParameter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/Units.h"
#include "parameters/ParamEntry.h"
#include "parameters/ParameterTransfer.h"
#include "parameters/ui/FrmParameterAccessibility.h"
#include "parameters/ui/ParameterUndo.h"
#include "widgets/Indexed.h"
#include "widgets/OnLineLabel.h"
#include "widgets/WheelNeedsFocus.h"

namespace kx4 {

namespace {

// The first edit of these rows on each axis asks kScaleQuestion. They must stay adjacent, because
// scaleWarned_ is indexed by row minus kNumeratorRow.
constexpr int kNumeratorRow = 17;
constexpr int kDenominatorRow = 18;
// Maximum characters of a parameter box; Signed24 fields get kPositionBoxLength instead.
constexpr int kBoxLength = 8;
constexpr int kPositionBoxLength = 16;

// Rows are 292 twips (about 20 pixels) apart; the window sits 500 twips
// (about 33 pixels) up and left of the main window.
constexpr int kRowHeight = 20;
constexpr int kOffsetFromMain = 33;

// Label indices of the mode rows.
constexpr std::array<int, kModeCount> kModeHeadIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 26};
// Home-search rows from the top: the signal levels first.
constexpr std::array<int, kHomeCount> kHomeRowOrder = {13, 14, 15, 0, 1, 2,  3,  4,
                                                       5,  6,  7,  8, 9, 10, 11, 12};

// Each label gets a fixed height of kRowHeight, so it lines up with the choice and text boxes of
// its row.
QLabel* makeLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedHeight(kRowHeight);
    return label;
}

}  // namespace

FrmParameter::FrmParameter(Host& host, ParameterStore& store, ParameterTransfer& writes,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host),
      store_(store),
      writes_(writes) {
    setObjectName(QStringLiteral("frmParameter"));
    // The designed title until the model set-up names the model.
    setWindowTitle(QStringLiteral("KX4S2A Parameter/Mode"));

    // Creation fills the controls: no edits, no writes.
    showing_ = true;
    // Indexed by row only, so one flag serves the X and the Y box of a row.
    paramEdited_.fill(false);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildModeTab(), QStringLiteral("Mode"));
    SSTab1->addTab(buildParameterTab(), QStringLiteral("Parameter"));
    SSTab1->addTab(buildHomeTab(), QStringLiteral("Home Search Mode"));
    SSTab1->setCurrentIndex(0);

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Close only hides, as closeEvent does, so the window and its controls are kept for the next
    // showing.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    lblOnLine = new OnLineLabel(this);
    lblOnLine->setObjectName(QStringLiteral("lblOnLine"));
    lblOnLine->setAlignment(Qt::AlignCenter);
    lblOnLine->setMinimumWidth(80);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblOnLine);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    undo_ = new ParameterUndo(store_, this);
    undo_->addMenu(*this, *layout);

    // The range frame shows the first X box until a box takes the focus.
    showStore();
    ShowParamRange(X, 0);
    applyAccessibleNames(*this);
    showing_ = false;
    // Connected after the first fill, so only later store changes come in through showSetting.
    connect(&store_, &ParameterStore::settingChanged, this, &FrmParameter::showSetting);

    showOnLine(host_.display.onLineShown());
    connect(&host_.display, &MainDisplay::onLineChanged, this, &FrmParameter::showOnLine);
    // Registers the window with the host's working windows, which enable or disable it and bring
    // it to the front through these callbacks.
    host_.windows.install(
        WorkingWindows::Parameter, this, [this](bool on) { setEnabled(on); },
        [this] { activateWindow(); });
}

// `spec` is captured by reference, so it must be a table element that outlives the box. Item data
// equals the item's position, so currentIndex is the item number the store holds.
QComboBox* FrmParameter::makeChoiceBox(const ChoiceSpec& spec, const QString& name, int axis) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setFixedHeight(kRowHeight);
    for (int item = 0; item < spec.itemCount; ++item)
        box->addItem(QString::fromLatin1(spec.items[item]), item);
    // Every change writes to the controller: a stray wheel turn must not.
    WheelNeedsFocus::install(box);
    // Fires for changes made in code as well; onChoiceClicked ignores them while showing_ is set.
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, axis, &spec] { onChoiceClicked(axis, spec); });
    return box;
}

QWidget* FrmParameter::buildModeTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(0);
    lblModeX = makeLabel(QStringLiteral("Xaxis"), QStringLiteral("lblModeX"), page);
    lblModeY = makeLabel(QStringLiteral("Yaxis"), QStringLiteral("lblModeY"), page);
    grid->addWidget(lblModeX, 0, 1, Qt::AlignCenter);
    grid->addWidget(lblModeY, 0, 2, Qt::AlignCenter);
    for (int i = 0; i < kModeCount; ++i) {
        const ChoiceSpec& spec = ModeTable()[i];
        // Mode setting i uses label lblHead[kModeHeadIndex[i]], for example setting 9 uses
        // lblHead[12]; label indices not in the list are never created.
        const int head = kModeHeadIndex[i];
        lblHead[head] = makeLabel(QString::fromLatin1(spec.label), indexed("lblHead", head), page);
        cmbModeXaxis[i] = makeChoiceBox(spec, indexed("cmbModeXaxis", i), X);
        cmbModeYaxis[i] = makeChoiceBox(spec, indexed("cmbModeYaxis", i), Y);
        grid->addWidget(lblHead[head], i + 1, 0);
        grid->addWidget(cmbModeXaxis[i], i + 1, 1);
        grid->addWidget(cmbModeYaxis[i], i + 1, 2);
    }
    grid->setRowStretch(kModeCount + 1, 1);
    return page;
}

QWidget* FrmParameter::buildParameterTab() {
    auto* page = new QWidget(this);
    // Created without a parent: it is placed beside the range frame through the page's horizontal
    // layout at the end of this method.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    // The extra label at index kParamCount is the blank corner above the label column.
    lblParaHead[kParamCount] = makeLabel(QString(), indexed("lblParaHead", kParamCount), page);
    lblParaX = makeLabel(QStringLiteral("Xaxis"), QStringLiteral("lblParaX"), page);
    lblParaY = makeLabel(QStringLiteral("Yaxis"), QStringLiteral("lblParaY"), page);
    grid->addWidget(lblParaHead[kParamCount], 0, 0);
    grid->addWidget(lblParaX, 0, 1, Qt::AlignCenter);
    grid->addWidget(lblParaY, 0, 2, Qt::AlignCenter);
    for (const ParamSpec& spec : ParamTable()) {
        // spec.box is both the index into the box arrays and the grid row, one below the header
        // row.
        const int row = spec.box;
        lblParaHead[row] =
            makeLabel(LoadMessage(spec.labelMessage), indexed("lblParaHead", row), page);
        grid->addWidget(lblParaHead[row], row + 1, 0);
        for (const int axis : {X, Y}) {
            auto* box = new QLineEdit(page);
            box->setObjectName(indexed(axis == X ? "txtParaXaxis" : "txtParaYaxis", row));
            box->setAlignment(Qt::AlignRight);
            box->setFixedHeight(kRowHeight);
            box->setMaxLength(spec.field == ParamField::Signed24 ? kPositionBoxLength : kBoxLength);
            // Focus, mouse and key events of every parameter box go through eventFilter.
            box->installEventFilter(this);
            connect(box, &QLineEdit::textChanged, this,
                    [this, axis, row] { onParamChanged(axis, row); });
            (axis == X ? txtParaXaxis : txtParaYaxis)[row] = box;
            grid->addWidget(box, row + 1, axis + 1);
        }
    }

    Frame1 = new QGroupBox(QStringLiteral("Range of Value"), page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblRang = new QLabel(Frame1);
    lblRang->setObjectName(QStringLiteral("lblRang"));
    lblRang->setAlignment(Qt::AlignCenter);
    lblRang->setMinimumWidth(140);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblRang);

    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(side);
    return page;
}

QWidget* FrmParameter::buildHomeTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(0);
    lblHomeX = makeLabel(QStringLiteral("Xaxis"), QStringLiteral("lblHomeX"), page);
    lblHomeY = makeLabel(QStringLiteral("Yaxis"), QStringLiteral("lblHomeY"), page);
    grid->addWidget(lblHomeX, 0, 1, Qt::AlignCenter);
    grid->addWidget(lblHomeY, 0, 2, Qt::AlignCenter);
    for (int line = 0; line < kHomeCount; ++line) {
        const int i = kHomeRowOrder[line];
        const ChoiceSpec& spec = HomeTable()[i];
        lblHomeHead[i] =
            makeLabel(QString::fromLatin1(spec.label), indexed("lblHomeHead", i), page);
        cmbHomeXaxis[i] = makeChoiceBox(spec, indexed("cmbHomeXaxis", i), X);
        cmbHomeYaxis[i] = makeChoiceBox(spec, indexed("cmbHomeYaxis", i), Y);
        grid->addWidget(lblHomeHead[i], line + 1, 0);
        grid->addWidget(cmbHomeXaxis[i], line + 1, 1);
        grid->addWidget(cmbHomeYaxis[i], line + 1, 2);
    }
    return page;
}

void FrmParameter::showSetting(int axis, ParameterStore::Setting setting, int index) {
    // The earlier value is put back, so a call nested inside another fill leaves showing_ set for
    // the caller.
    const bool was = showing_;
    showing_ = true;
    switch (setting) {
        case ParameterStore::Setting::Mode:
            modeBox(axis, index)->setCurrentIndex(store_.modeItem(axis, index));
            break;
        case ParameterStore::Setting::Home:
            homeBox(axis, index)->setCurrentIndex(store_.homeItem(axis, index));
            break;
        case ParameterStore::Setting::Param:
            paraBox(axis, index)->setText(store_.paramText(axis, index));
            // The box now holds the store's text, so it no longer counts as an edit waiting to be
            // applied.
            paramEdited_[index] = false;
            break;
    }
    showing_ = was;
}

void FrmParameter::showStore() {
    for (const int axis : {X, Y}) {
        for (int i = 0; i < kModeCount; ++i) showSetting(axis, ParameterStore::Setting::Mode, i);
        for (int i = 0; i < kHomeCount; ++i) showSetting(axis, ParameterStore::Setting::Home, i);
        for (int row = 0; row < kParamCount; ++row)
            showSetting(axis, ParameterStore::Setting::Param, row);
    }
}

void FrmParameter::showOnLine(bool on) {
    lblOnLine->setOnLine(on);
}

// Switches the Y column of every tab at once: the header labels, choice boxes and parameter boxes.
void FrmParameter::setYAxisEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(lblModeY), static_cast<QWidget*>(lblParaY),
                       static_cast<QWidget*>(lblHomeY)})
        w->setEnabled(enabled);
    for (QComboBox* box : cmbModeYaxis) box->setEnabled(enabled);
    for (QComboBox* box : cmbHomeYaxis) box->setEnabled(enabled);
    for (QLineEdit* box : txtParaYaxis) box->setEnabled(enabled);
}

QLineEdit* FrmParameter::paraBox(int axis, int row) const {
    return (axis == X ? txtParaXaxis : txtParaYaxis)[row];
}

QComboBox* FrmParameter::modeBox(int axis, int index) const {
    return (axis == X ? cmbModeXaxis : cmbModeYaxis)[index];
}

QComboBox* FrmParameter::homeBox(int axis, int index) const {
    return (axis == X ? cmbHomeXaxis : cmbHomeYaxis)[index];
}

// Searches all 2 × kParamCount parameter boxes; any other object gives false and leaves axis and
// row untouched.
bool FrmParameter::locateBox(const QObject* object, int* axis, int* row) const {
    for (const int a : {X, Y}) {
        for (int r = 0; r < kParamCount; ++r) {
            if (paraBox(a, r) != object) continue;
            *axis = a;
            *row = r;
            return true;
        }
    }
    return false;
}

void FrmParameter::ShowParamRange(int axis, int row) {
    lblRang->setText(ParamRangeLabel(store_.paramValues(), axis, row));
}

QString FrmParameter::acceptedText(int axis, int row) const {
    return store_.paramText(axis, row);
}

void FrmParameter::setBoxText(QLineEdit* box, const QString& text) {
    // A text put in by this window is not an operator's edit.
    const bool was = showing_;
    showing_ = true;
    box->setText(text);
    showing_ = was;
}

// Puts the box back to the store's text, clears the edit and shows the message. It returns false
// so that callers can return its result directly.
bool FrmParameter::rejectEntry(int axis, int row, QLineEdit* box, int message) {
    setBoxText(box, acceptedText(axis, row));
    paramEdited_[row] = false;
    host_.prompter().inform(LoadMessage(message));
    return false;
}

bool FrmParameter::ValidateParamText(int axis, int row, QLineEdit* box) {
    const ParamEntry entry = CheckParamEntry(store_.paramValues(), axis, row, box->text());
    if (!entry.accepted) return rejectEntry(axis, row, box, entry.message);
    // The accepted text may be shown differently from what was typed; it is set without counting
    // as a new edit.
    setBoxText(box, entry.shown);
    return true;
}

void FrmParameter::ApplyParamEdit(int axis, int row) {
    const QString text = paraBox(axis, row)->text();
    paramEdited_[row] = false;
    // Taken before setParamText so that undo gets the text that is replaced.
    const QString before = store_.paramText(axis, row);
    // Parameter numbers start at 1: row r holds parameter r + 1, for example row 0 is parameter 1.
    store_.setParamValue(axis, row + 1, ParseNumber(text, nullptr));
    store_.setParamText(axis, row, text);
    undo_->entered(axis, row, before, text);
    if (host_.state.Connected())
        writes_.QueueParamRegister(axis, ParamRegister(row + 1), this);
    else
        store_.setChanged(axis, true);
}

void FrmParameter::onParamChanged(int axis, int row) {
    // A filled-in text is not an edit, so it never raises the scale question.
    if (showing_) return;
    if (row == kNumeratorRow || row == kDenominatorRow) {
        bool& warned = scaleWarned_[axis][row - kNumeratorRow];
        if (!warned) {
            // Marked before asking, so the question is not repeated for this axis and row,
            // whatever the answer.
            warned = true;
            const Answer answer = host_.prompter().show({LoadMessage(kScaleQuestion),
                                                         PromptButtons::YesNo,
                                                         PromptIcon::Question,
                                                         Answer::No,
                                                         {}});
            if (answer == Answer::No) {
                setBoxText(paraBox(axis, row), acceptedText(axis, row));
                paramEdited_[row] = false;
                return;
            }
        }
    }
    paramEdited_[row] = true;
}

void FrmParameter::onParamEnter(int axis, int row) {
    // Enter on a box that was not edited does nothing, so an unchanged value is not written again.
    if (!paramEdited_[row]) return;
    if (ValidateParamText(axis, row, paraBox(axis, row))) ApplyParamEdit(axis, row);
}

void FrmParameter::onParamLeave(int axis, int row) {
    if (!paramEdited_[row]) return;
    QLineEdit* box = paraBox(axis, row);
    if (ValidateParamText(axis, row, box)) {
        ApplyParamEdit(axis, row);
        return;
    }
    // After the focus change has finished, or the box would lose its cursor.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

bool FrmParameter::onArrowKey(int axis, int row, int key) {
    QLineEdit* target = nullptr;
    if (key == Qt::Key_Up && row > 0) target = paraBox(axis, row - 1);
    if (key == Qt::Key_Down && row < kParamCount - 1) target = paraBox(axis, row + 1);
    if (key == Qt::Key_Right && axis == X) target = paraBox(Y, row);
    if (key == Qt::Key_Left && axis == Y) target = paraBox(X, row);
    // A disabled target, such as a Y box while the Y axis is off, is refused, and the key then
    // goes on to the box itself.
    if (!target || !target->isEnabled()) return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmParameter::onChoiceClicked(int axis, const ChoiceSpec& spec) {
    if (showing_) return;
    for (int i = 0; i < kModeCount; ++i) {
        // Matched by address against both tables, so `spec` must be an element of ModeTable or
        // HomeTable.
        if (&ModeTable()[i] != &spec) continue;
        const int before = store_.modeItem(axis, i);
        store_.setModeItem(axis, i, modeBox(axis, i)->currentIndex());
        // The new value is read back from the store for undo, after the store has taken the box's
        // index.
        undo_->chosen(axis, false, i, before, store_.modeItem(axis, i));
    }
    for (int i = 0; i < kHomeCount; ++i) {
        if (&HomeTable()[i] != &spec) continue;
        const int before = store_.homeItem(axis, i);
        store_.setHomeItem(axis, i, homeBox(axis, i)->currentIndex());
        undo_->chosen(axis, true, i, before, store_.homeItem(axis, i));
    }
    if (host_.state.Connected())
        writes_.QueueChoice(axis, spec, this);
    else
        store_.setChanged(axis, true);
}

bool FrmParameter::eventFilter(QObject* watched, QEvent* event) {
    int axis = 0;
    int row = 0;
    // Events of any object other than a parameter box pass on unchanged.
    if (!locateBox(watched, &axis, &row)) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            ShowParamRange(axis, row);
            paraBox(axis, row)->selectAll();
            // Remembered only for a mouse focus, so the press that follows is swallowed once.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                clickFocused_ = watched;
            break;
        case QEvent::MouseButtonPress:
            // The click that gave the focus (and selected the text) would put
            // the cursor down and undo the selection: it ends here.
            if (clickFocused_ == watched) {
                clickFocused_ = nullptr;
                return true;
            }
            break;
        case QEvent::FocusOut: {
            // Only a move to another control is leaving the box; a message box
            // or another window taking the activation is not.
            clickFocused_ = nullptr;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, a click elsewhere or a shortcut counts as leaving the box and validates it; a
            // change of window activation or a popup does not.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                onParamLeave(axis, row);
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                onParamEnter(axis, row);
                return true;
            }
            // Shift with an arrow is left to the box, so text can still be selected.
            if (!(key->modifiers() & Qt::ShiftModifier) && onArrowKey(axis, row, key->key()))
                return true;
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmParameter::showEvent(QShowEvent* event) {
    // Placed beside the main window once it has its own place.
    if (!placed_ && parentWidget()) {
        placed_ = true;
        // Offset up and to the left of the main window, only on the first showing.
        move(parentWidget()->pos() - QPoint(kOffsetFromMain, kOffsetFromMain));
    }
    QWidget::showEvent(event);
}

void FrmParameter::closeEvent(QCloseEvent* event) {
    // The close is refused and the window hidden, so it can be shown again with its contents.
    event->ignore();
    hide();
}

}  // namespace kx4

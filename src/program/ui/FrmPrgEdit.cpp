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
#include "program/ProgramLegend.h"
#include "program/ProgramStore.h"
#include "program/ui/DataBoxText.h"
#include "program/ui/FrmPrgEditAccessibility.h"
#include "program/ui/PrgBlockEdits.h"
#include "program/ui/PrgPreviewPane.h"
#include "widgets/Indexed.h"
#include "widgets/OnLineLabel.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

constexpr int kLastRegister = ProgramTable::kRegisters - 1;

constexpr int kRowTwips = 224;
// Pixels above and below a line of text in a grid row, and beside a heading.
constexpr int kTextSpareHeight = 4;
constexpr int kHeadingSpare = 4;
constexpr int kVisibleGridRows = 23;  // the header and 22 registers
constexpr std::array<int, ProgramColumns::kCount> kColumnTwips = {400, 800, 1550, 550, 550, 550,
                                                                  900, 800, 1550, 550, 550, 550};
// The columns under each axis heading: X from its command to its Both (End P
// on the 1-axis model), Y from its command to its End P.
constexpr int kFirstXColumn = 1;
constexpr int kFirstYColumn = 7;
constexpr int kOffsetFromMainTwips = 1000;

// The lists of a line: command, Speed, Timer, End P (and Both on X).
constexpr int kCommandList[2] = {0, 5};

template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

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
    MSFlexGrid1->setModel(&programs_.table);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->installEventFilter(this);
    layout->addWidget(MSFlexGrid1);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!movingGrid_) GridRowColChange();
    });

    layout->addWidget(buildEditLines());

    auto* buttons = new QHBoxLayout;
    cmdEdit[0] = named(new QPushButton(QStringLiteral("Enter"), central), indexed("cmdEdit", 0));
    cmdEdit[1] = named(new QPushButton(QStringLiteral("Reset"), central), indexed("cmdEdit", 1));
    cmdClose = named(new QPushButton(QStringLiteral("Close"), central), QStringLiteral("cmdClose"));
    lblOnLine = named(new OnLineLabel(central), QStringLiteral("lblOnLine"));
    lblOnLine->setAlignment(Qt::AlignCenter);
    lblOnLine->setMinimumWidth(90);
    buttons->addWidget(cmdEdit[0]);
    buttons->addWidget(cmdEdit[1]);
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

    connect(cmdEdit[0], &QPushButton::clicked, this, &FrmPrgEdit::EnterClicked);
    connect(cmdEdit[1], &QPushButton::clicked, this, [this] { EditPrgRow(mEditRegNo); });
    connect(cmdClose, &QPushButton::clicked, this, &FrmPrgEdit::hide);
    connect(txtReg, &QLineEdit::textChanged, this, &FrmPrgEdit::RegisterChanged);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmPrgEdit::ScrollChanged);
    lblOnLine->setOnLine(host_.display.onLineShown());
    connect(&host_.display, &MainDisplay::onLineChanged, lblOnLine, &OnLineLabel::setOnLine);

    blockEdits_ = new PrgBlockEdits(host_, programs_, *this, this);
    host_.windows.install(
        WorkingWindows::ProgramEditor, this, [this](bool on) { setEnabled(on); },
        [this] { activateWindow(); });
    GridSetUp();
}

FrmPrgEdit::~FrmPrgEdit() = default;

QWidget* FrmPrgEdit::buildEditLines() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    const QStringList heads = {QStringLiteral("REG"),     QString(),
                               QStringLiteral("Command"), QStringLiteral("Data"),
                               QStringLiteral("Speed"),   QStringLiteral("Timer"),
                               QStringLiteral("End P")};
    for (int i = 0; i < heads.size(); ++i)
        if (!heads[i].isEmpty()) grid->addWidget(new QLabel(heads[i], box), 0, i, Qt::AlignCenter);
    lblBoth = named(new QLabel(QStringLiteral("Both"), box), QStringLiteral("lblBoth"));
    grid->addWidget(lblBoth, 0, 7, Qt::AlignCenter);

    auto* reg = new QHBoxLayout;
    txtReg = named(new QLineEdit(QStringLiteral("0"), box), QStringLiteral("txtReg"));
    txtReg->setAlignment(Qt::AlignCenter);
    txtReg->setMaxLength(2);
    txtReg->setFixedWidth(36);
    txtReg->installEventFilter(this);
    VScroll1 = named(new QScrollBar(Qt::Vertical, box), QStringLiteral("VScroll1"));
    VScroll1->setRange(0, kLastRegister);
    VScroll1->setFixedHeight(36);
    // Down the bar is up the registers, as in the grid.
    reg->addWidget(txtReg);
    reg->addWidget(VScroll1);
    grid->addLayout(reg, 1, 0, 2, 1);

    lblX = named(new QLabel(QStringLiteral("X"), box), QStringLiteral("lblX"));
    lblY = named(new QLabel(QStringLiteral("Y"), box), QStringLiteral("lblY"));
    const QStringList commands = [] {
        QStringList names;
        for (const ProgramCommandSpec& spec : ProgramCommands()) names << QString(spec.name);
        return names;
    }();
    const QStringList items[4] = {commands, {"1", "2", "3", "4"}, {"0", "1", "2", "3"}, {"0", "1"}};
    for (int i = 0; i < int(cmbSet.size()); ++i) {
        cmbSet[i] = named(new QComboBox(box), indexed("cmbSet", i));
        // Both (4) has the End P items; the Y lists copy the X ones.
        cmbSet[i]->addItems(i == 4 ? items[3] : items[i % 5]);
        cmbSet[i]->setFocusPolicy(Qt::StrongFocus);
        connect(cmbSet[i], &QComboBox::currentIndexChanged, this, &FrmPrgEdit::ListChanged);
    }
    for (int a = 0; a < 2; ++a) {
        txtData[a] = named(new QLineEdit(box), indexed("txtData", a));
        txtData[a]->setAlignment(Qt::AlignRight);
        txtData[a]->setMaxLength(kDataBoxTypedLength);
        lblHi[a] = named(new QLabel(QStringLiteral("-"), box), indexed("lblHi", a));
        txtSubData[a] = named(new QLineEdit(box), indexed("txtSubData", a));
        txtSubData[a]->setAlignment(Qt::AlignRight);
        for (QLineEdit* edit : {txtData[a], txtSubData[a]}) {
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textChanged, this, [this] { EditPending = true; });
        }
        const int first = kCommandList[a];
        PrgEditLine::Controls c;
        c.command = cmbSet[first];
        c.data = txtData[a];
        c.dash = lblHi[a];
        c.subData = txtSubData[a];
        c.speed = cmbSet[first + 1];
        c.timer = cmbSet[first + 2];
        c.endP = cmbSet[first + 3];
        c.both = a == X ? cmbSet[4] : nullptr;
        lines_[a] = std::make_unique<PrgEditLine>(c);
        connect(c.command, &QComboBox::activated, this, [this, a] { CommandChosen(a); });
        connect(c.command, &QComboBox::currentIndexChanged, this,
                [this, a] { lines_[a]->ApplyEnabling(withBoth(a)); });

        const int row = a + 1;
        grid->addWidget(a == X ? lblX : lblY, row, 1);
        grid->addWidget(c.command, row, 2);
        auto* data = new QHBoxLayout;
        data->addWidget(txtData[a]);
        data->addWidget(lblHi[a]);
        data->addWidget(txtSubData[a]);
        data->addStretch();
        grid->addLayout(data, row, 3);
        grid->addWidget(c.speed, row, 4);
        grid->addWidget(c.timer, row, 5);
        grid->addWidget(c.endP, row, 6);
    }
    grid->addWidget(cmbSet[4], 1, 7);
    grid->setColumnStretch(8, 1);
    return box;
}

QWidget* FrmPrgEdit::buildLegend() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    const std::array<QLabel**, 6> labels = {&Label10, &Label11, &Label12,
                                            &Label13, &Label14, &Label15};
    const QStringList captions = {"Speed-X", "Timer-X", "End.P-X", "Speed-Y", "Timer-Y", "End.P-Y"};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = named(new QLabel(captions[i], box), QStringLiteral("Label%1").arg(10 + i));
        (*labels[i])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(*labels[i]);
    }
    row->addStretch();
    return box;
}

void FrmPrgEdit::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File(&F)"));
    file->setObjectName(QStringLiteral("menuFileTop"));
    menuFile[0] = file->addAction(QStringLiteral("Open(&O)..."));
    menuFile[1] = file->addAction(QStringLiteral("Save(&S)..."));
    for (int i = 0; i < 2; ++i) menuFile[i]->setObjectName(indexed("menuFile", i));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit(&E)"));
    edit->setObjectName(QStringLiteral("menuEditTop"));
    const QStringList captions = {"Cut", "Copy", "Paste", QString(), "Delete", "Insert"};
    for (int i = 0; i < int(menuEdit.size()); ++i) {
        menuEdit[i] = captions[i].isEmpty() ? edit->addSeparator() : edit->addAction(captions[i]);
        menuEdit[i]->setObjectName(indexed("menuEdit", i));
    }
}

bool FrmPrgEdit::withBoth(int line) const {
    return line == X && host_.state.is2Axis();
}

void FrmPrgEdit::GridSetUp() {
    ControllerState& st = host_.state;
    st.ProgramLoading = true;
    EditPending = false;
    BlockEditing = false;

    const bool oneAxis = IsOneAxisModel(st.ModelName);
    programs_.table.setShownColumns(oneAxis ? ProgramColumns::kCountOneAxis
                                            : ProgramColumns::kCount);
    sizeGridColumns(oneAxis);

    txtReg->setText(QStringLiteral("0"));
    VScroll1->setValue(0);
    mEditRegNo = 0;
    selectGridRow(0);
    MSFlexGrid1->scrollToTop();

    for (int a = 0; a < 2; ++a) {
        lines_[a]->controls().command->setCurrentIndex(-1);
        lines_[a]->ApplyEnabling(withBoth(a));
        lines_[a]->CommandDataSaved = false;
    }
    EditPending = false;
    st.ProgramLoading = false;
}

void FrmPrgEdit::sizeGridColumns(bool oneAxis) {
    // The fonts the style gives, before they are measured.
    ensurePolished();
    QHeaderView* header = MSFlexGrid1->horizontalHeader();
    // Headings of selected columns are drawn bold: measured so, with the
    // style's margins on both sides.
    QFont headingFont = header->font();
    headingFont.setBold(true);
    const QFontMetrics heading(headingFont);
    const int margins =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + kHeadingSpare;
    const auto headingWidth = [&](int column) {
        const QString text = programs_.table.headerData(column, Qt::Horizontal).toString();
        return qMax(header->sectionSizeHint(column), heading.horizontalAdvance(text) + margins);
    };
    // Rows and the header as designed, or taller where the font needs it
    // (a larger font, more dots per inch).
    const int rowHeight = qMax(TwipsToPixels(kRowTwips, this),
                               MSFlexGrid1->fontMetrics().height() + kTextSpareHeight);
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    header->setFixedHeight(qMax(rowHeight, header->sizeHint().height()));
    const int columns = programs_.table.columnCount();
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        MSFlexGrid1->setColumnWidth(c, qMax(TwipsToPixels(kColumnTwips[c], this), headingWidth(c)));
        width += MSFlexGrid1->columnWidth(c);
    }
    const int frame = MSFlexGrid1->frameWidth();
    MSFlexGrid1->setFixedHeight(kVisibleGridRows * rowHeight + (header->height() - rowHeight) +
                                2 * frame);
    MSFlexGrid1->setMinimumWidth(width + 2 * frame +
                                 MSFlexGrid1->verticalScrollBar()->sizeHint().width());
    const auto spanOf = [&](int first, int end) {
        int span = 0;
        for (int c = first; c < end; ++c) span += MSFlexGrid1->columnWidth(c);
        return span;
    };
    heads_->setContentsMargins(frame + MSFlexGrid1->columnWidth(0), 0, 0, 0);
    lblHead[X]->setFixedWidth(spanOf(kFirstXColumn, oneAxis ? columns : kFirstYColumn));
    lblHead[Y]->setFixedWidth(spanOf(kFirstYColumn, columns));
    lblHead[Y]->setVisible(!oneAxis);
}

void FrmPrgEdit::ApplyModel(const QString& titleModel, bool yEnabled) {
    setWindowTitle(titleModel + QStringLiteral(" Program Edit"));
    lblY->setEnabled(yEnabled);
    txtData[Y]->clear();
    txtData[Y]->setEnabled(yEnabled);
    for (int i = 4; i <= 8; ++i) {
        cmbSet[i]->setCurrentIndex(-1);
        cmbSet[i]->setEnabled(yEnabled);
    }
    cmbSet[4]->setVisible(yEnabled);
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
    if (!host_.state.is2Axis()) return;
    Label13->setText(ProgramLegend(values, Y, LegendKind::Speed));
    Label14->setText(ProgramLegend(values, Y, LegendKind::Timer));
    Label15->setText(ProgramLegend(values, Y, LegendKind::EndPulse));
}

void FrmPrgEdit::ResetToFirstRow() {
    // The table holds new contents: edits of the old ones are not asked about.
    EditPending = false;
    GridSyncing = true;
    txtReg->setText(QStringLiteral("0"));
    VScroll1->setValue(0);
    GridSyncing = false;
    mEditRegNo = 0;
    selectGridRow(0);
    MSFlexGrid1->scrollToTop();
    EditPrgRow(0);
}

void FrmPrgEdit::ShowTaughtRow(int reg) {
    if (reg == shownRegister()) EditPrgRow(reg);
}

int FrmPrgEdit::shownRegister() const {
    bool ok = false;
    const double value = ParseNumber(txtReg->text(), &ok);
    return ok ? int(std::nearbyint(value)) : -1;
}

void FrmPrgEdit::EditPrgRow(int regNo) {
    if (host_.state.ProgramLoading || regNo < 0 || regNo > kLastRegister) return;
    const int lineCount = host_.state.is2Axis() ? 2 : 1;
    for (int a = 0; a < lineCount; ++a) lines_[a]->Load(programs_.table.row(a, regNo), withBoth(a));
    EditPending = false;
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
        if (!CheckInput(st, host_.parameters().paramValues(), a, lines_[a]->input(withBoth(a)),
                        &failures))
            valid = false;
        for (const int message : failures) host_.prompter().inform(LoadMessage(message));
    }
    if (!valid) return false;
    StoreEditedRow(n);
    programs_.rows.SendRows({n, n, {true, two}});
    return true;
}

void FrmPrgEdit::StoreEditedRow(int regNo) {
    const ControllerState& st = host_.state;
    const bool two = st.is2Axis();
    const auto listText = [](const QComboBox* list) {
        return list->currentIndex() < 0 ? QString() : list->currentText();
    };
    for (int a = 0; a < (two ? 2 : 1); ++a) {
        const PrgEditLine::Controls& c = lines_[a]->controls();
        ProgramRow row;
        row.command = lines_[a]->command();
        const ProgramCommandSpec* spec = FindProgramCommand(row.command);
        if (spec && spec->moveFlags) {
            const double units = ParseNumber(c.data->text(), nullptr);
            row.data = FormatUnits(host_.parameters().paramValues(), axisLetter(a), units);
            ShowWholeText(c.data, row.data);
            row.speed = listText(c.speed);
            row.timer = listText(c.timer);
            row.endP = listText(c.endP);
            if (withBoth(a)) row.both = listText(c.both);
            LastSpeedIndex[a] = c.speed->currentIndex();
        } else if (spec && spec->pairData()) {
            row.data = c.data->text().trimmed();
            const QString sub = c.subData->text().trimmed();
            if (!sub.isEmpty()) row.data += QLatin1Char('-') + sub;
        } else if (spec && spec->data != DataKind::None) {
            row.data = NumFormat(c.data->text());
            ShowWholeText(c.data, row.data);
        } else if (spec && spec->homeFlags) {
            row.endP = listText(c.endP);
            if (withBoth(a)) row.both = listText(c.both);
        }
        programs_.table.setRow(a, regNo, row, ProgramFieldCount(a, two));
    }
    for (auto& line : lines_) line->CommandDataSaved = false;
    EditPending = false;
}

bool FrmPrgEdit::SelectEditRegister(int reg) {
    if (reg == mEditRegNo) return false;
    if (EditPending) {
        const Answer answer = host_.prompter().show({LoadMessage(kKeepEditsQuestion),
                                                     PromptButtons::YesNo,
                                                     PromptIcon::Question,
                                                     Answer::Yes,
                                                     {}});
        if (answer == Answer::Yes) EnterEditedRow();
    }
    mEditRegNo = reg;
    return true;
}

void FrmPrgEdit::GridRowColChange() {
    const int r = MSFlexGrid1->currentIndex().row();
    if (r < 0 || !SelectEditRegister(r)) return;
    GridSyncing = true;
    txtReg->setText(QString::number(r));
    VScroll1->setValue(r);
    GridSyncing = false;
    EditPrgRow(r);
}

void FrmPrgEdit::RegisterChanged() {
    if (host_.state.ProgramLoading) return;
    bool ok = false;
    const double value = ParseNumber(txtReg->text(), &ok);
    int reg = VScroll1->value();
    if (!ok || txtReg->text().trimmed().isEmpty()) {
        host_.prompter().inform(LoadMessage(kRegisterQuestion));
        const QSignalBlocker quiet(txtReg);
        txtReg->setText(QString::number(reg));
    } else {
        reg = int(std::nearbyint(value));
        if (reg < 0 || reg > kLastRegister) {
            reg = qBound(0, reg, kLastRegister);
            {
                const QSignalBlocker quiet(txtReg);
                txtReg->setText(QString::number(reg));
            }
            host_.prompter().inform(LoadMessage(kRegisterQuestion));
        }
    }
    VScroll1->setValue(reg);
}

void FrmPrgEdit::RegisterLeft() {
    bool ok = false;
    const double value = ParseNumber(txtReg->text(), &ok);
    if (!ok || txtReg->text().trimmed().isEmpty()) {
        host_.prompter().inform(LoadMessage(kRegisterQuestion));
        txtReg->setText(QString::number(VScroll1->value()));
        QTimer::singleShot(0, txtReg, [box = txtReg] { box->setFocus(Qt::OtherFocusReason); });
        return;
    }
    const int reg = qBound(0, int(std::nearbyint(value)), kLastRegister);
    if (SelectEditRegister(reg)) {
        scrollGridTo(reg);
        EditPrgRow(reg);
    }
    VScroll1->setValue(reg);
}

void FrmPrgEdit::ScrollChanged(int value) {
    if (!GridSyncing) selectGridRow(value);
    if (txtReg->text() != QString::number(value)) txtReg->setText(QString::number(value));
    if (SelectEditRegister(value)) EditPrgRow(value);
    if (!BlockEditing) scrollGridTo(value);
}

void FrmPrgEdit::selectGridRow(int reg) {
    const ProgramTable& table = programs_.table;
    const QModelIndex first = table.index(reg, ProgramColumns::kFirstX);
    const QModelIndex last = table.index(reg, table.columnCount() - 1);
    movingGrid_ = true;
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
    if (shown.contains(cell)) return;
    // The row stands last when the view lies above it, else first.
    const int top = grid->rowAt(0);
    grid->scrollTo(
        index, top < reg ? QAbstractItemView::PositionAtBottom : QAbstractItemView::PositionAtTop);
}

void FrmPrgEdit::CommandChosen(int line) {
    const ControllerState& st = host_.state;
    if (st.ProgramLoading) return;
    PrgEditLine& edit = *lines_[line];
    const int n = shownRegister();
    const QString stored = programs_.table.cell(n, ProgramColumn(line, ProgramRow::Command));
    if (edit.command() != stored) {
        if (!edit.CommandDataSaved) {
            edit.SaveCommandData(withBoth(line));
            edit.CommandDataSaved = true;
        }
        edit.EditCommandDataInit(LastSpeedIndex[line], withBoth(line));
    } else if (edit.CommandDataSaved) {
        edit.GetCommandData(withBoth(line));
        edit.CommandDataSaved = false;
    }
}

void FrmPrgEdit::ListChanged() {
    if (!host_.state.ProgramLoading) EditPending = true;
}

void FrmPrgEdit::EnterClicked() {
    if (!EnterEditedRow()) return;
    const int n = shownRegister();
    if (n >= 0 && n < kLastRegister) txtReg->setText(QString::number(n + 1));
}

bool FrmPrgEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1) return blockEdits_ && blockEdits_->GridKey(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QMainWindow::eventFilter(watched, event);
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
            return true;
        }
    }
    return false;
}

void FrmPrgEdit::showEvent(QShowEvent* event) {
    if (!placed_ && parentWidget()) {
        placed_ = true;
        const int offset = TwipsToPixels(kOffsetFromMainTwips, this);
        move(parentWidget()->pos() - QPoint(offset, offset));
    }
    QMainWindow::showEvent(event);
}

void FrmPrgEdit::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace kx4

/*
 * Builds the program editor's controls as designed: the edit-line block, the legend row and the
 * File and Edit menus. The edit-line block holds the heading row, the register box with its scroll
 * bar, and an X row and a Y row of lists and data boxes. Each builder stores the widgets it makes
 * in FrmPrgEdit's public members, and other code reaches them by those object names and indexes.
 * buildEditLines also connects every control to the editor's slots and wraps each axis's controls
 * in a PrgEditLine, so lines_ is empty until it has run.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>

#include "program/ProgramCommands.h"
#include "program/ProgramTable.h"
#include "program/ui/DataBoxText.h"
#include "program/ui/FrmPrgEdit.h"
#include "widgets/Indexed.h"

// The program editor's controls, built as designed.

namespace kx4 {

namespace {

// This is the highest register number and the top of the scroll bar's range; for example, 64
// registers give the range 0 to 63.
constexpr int kLastRegister = ProgramTable::kRegisters - 1;

// The lists of each edit line in cmbSet.
struct LineLists {
    // The members map edit line a (0 for X, 1 for Y) to its four lists in cmbSet, so one loop body
    // can fill and place both lines. Both is left out because only the X line has it.
    FrmPrgEdit::SetList command, speed, timer, endP;
};
constexpr LineLists kLineLists[2] = {
    {FrmPrgEdit::SetCommandX, FrmPrgEdit::SetSpeedX, FrmPrgEdit::SetTimerX, FrmPrgEdit::SetEndPX},
    {FrmPrgEdit::SetCommandY, FrmPrgEdit::SetSpeedY, FrmPrgEdit::SetTimerY, FrmPrgEdit::SetEndPY},
};

}  // namespace

// Column 0 holds the register box across rows 1 and 2, and column 1 holds the X and Y labels.
// Columns 2 to 6 hold the command, data, speed, timer and End P controls, and column 7 holds Both.
// Column 8 takes the spare width so the controls keep their sizes.
QWidget* FrmPrgEdit::buildEditLines() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // The empty second heading leaves column 1, above the X and Y labels, without a caption; the
    // loop below skips it.
    const QStringList heads = {QStringLiteral("REG"),     QString(),
                               QStringLiteral("Command"), QStringLiteral("Data"),
                               QStringLiteral("Speed"),   QStringLiteral("Timer"),
                               QStringLiteral("End P")};
    for (int i = 0; i < heads.size(); ++i)
        if (!heads[i].isEmpty()) grid->addWidget(new QLabel(heads[i], box), 0, i, Qt::AlignCenter);
    // lblBoth is kept as a member because ApplyModel sets this label together with the Both list.
    lblBoth = named(new QLabel(QStringLiteral("Both"), box), QStringLiteral("lblBoth"));
    grid->addWidget(lblBoth, 0, 7, Qt::AlignCenter);

    auto* reg = new QHBoxLayout;
    // Two characters hold any register number up to 99. The event filter passes the box's events
    // to the editor's eventFilter first.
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
    // The names come in ProgramCommands order, so an index in a command list is the position of
    // that command's spec in the table.
    const QStringList commands = [] {
        QStringList names;
        for (const ProgramCommandSpec& spec : ProgramCommands()) names << QString(spec.name);
        return names;
    }();
    const QStringList speeds{"1", "2", "3", "4"}, timers{"0", "1", "2", "3"}, flags{"0", "1"};
    // Every list reports each index change to ListChanged. This includes the change from -1 to 0
    // that addItems causes while the lists are filled below.
    for (int i = 0; i < int(cmbSet.size()); ++i) {
        cmbSet[i] = named(new QComboBox(box), indexed("cmbSet", i));
        cmbSet[i]->setFocusPolicy(Qt::StrongFocus);
        connect(cmbSet[i], &QComboBox::currentIndexChanged, this, &FrmPrgEdit::ListChanged);
    }
    // Both has the End P items; the Y lists copy the X ones.
    for (const auto& line : kLineLists) {
        cmbSet[line.command]->addItems(commands);
        cmbSet[line.speed]->addItems(speeds);
        cmbSet[line.timer]->addItems(timers);
        cmbSet[line.endP]->addItems(flags);
    }
    // Both takes the same 0 and 1 items as the End P lists.
    cmbSet[SetBoth]->addItems(flags);
    for (int a = 0; a < 2; ++a) {
        txtData[a] = named(new QLineEdit(box), indexed("txtData", a));
        txtData[a]->setAlignment(Qt::AlignRight);
        // Only the data box has a typed-length limit; the sub-data box has none here.
        txtData[a]->setMaxLength(kDataBoxTypedLength);
        lblHi[a] = named(new QLabel(QStringLiteral("-"), box), indexed("lblHi", a));
        txtSubData[a] = named(new QLineEdit(box), indexed("txtSubData", a));
        txtSubData[a]->setAlignment(Qt::AlignRight);
        for (QLineEdit* edit : {txtData[a], txtSubData[a]}) {
            edit->installEventFilter(this);
            // textChanged fires for text set by code as well as for typing, so loading a row also
            // sets EditPending. PrgBlockEdits::begin refuses block edits while EditPending is set.
            connect(edit, &QLineEdit::textChanged, this, [this] { EditPending = true; });
        }
        // Only the X line gets the Both list; the Y line's controls carry a null both.
        PrgEditLine::Controls c;
        c.command = cmbSet[kLineLists[a].command];
        c.data = txtData[a];
        c.dash = lblHi[a];
        c.subData = txtSubData[a];
        c.speed = cmbSet[kLineLists[a].speed];
        c.timer = cmbSet[kLineLists[a].timer];
        c.endP = cmbSet[kLineLists[a].endP];
        c.both = a == X ? cmbSet[SetBoth] : nullptr;
        lines_[a] = std::make_unique<PrgEditLine>(c);
        // activated fires only when the user picks an item, so CommandChosen runs only for choices
        // made by hand. currentIndexChanged below also follows loads and applies the enabling for
        // each command, and withBoth(a) tells whether Both takes part.
        connect(c.command, &QComboBox::activated, this, [this, a] { CommandChosen(a); });
        connect(c.command, &QComboBox::currentIndexChanged, this,
                [this, a] { lines_[a]->ApplyEnabling(withBoth(a)); });

        // Row 0 holds the headings, so X sits on row 1 and Y on row 2.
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
    // Both is placed beside the X row's End P, under its own heading in column 7.
    grid->addWidget(cmbSet[SetBoth], 1, 7);
    grid->setColumnStretch(8, 1);
    return box;
}

// The labels are stored through pointers to their members, so one loop can make and name Label10
// to Label15; RefreshLegend later fills them from the parameters.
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

// The actions are stored by position. menuEdit keeps the separator at index 3, so PrgBlockEdits'
// EditItem values 0 to 2, 4 and 5 address Cut, Copy, Paste, Delete and Insert directly.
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
        // addSeparator returns an action too, so every slot of menuEdit is filled and named.
        menuEdit[i] = captions[i].isEmpty() ? edit->addSeparator() : edit->addAction(captions[i]);
        menuEdit[i]->setObjectName(indexed("menuEdit", i));
    }
}

}  // namespace kx4

/*
 * Wires the home and program buttons of the main window to a HomeProgram's commands, makes a click
 * on any axis check box of either group clear the error display, and keeps the register box and
 * the vertical scroll bar in step. Typing in the box classifies the text, reports and rewrites a
 * bad value, then moves the scroll bar to the register. Moving the scroll bar writes its value
 * back into the box, which runs the typing path again. Entering the box selects its text, and
 * leaving it normalises the text.
 */
#include "operation/ui/HomeProgramControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "operation/HomeProgram.h"
#include "operation/RegisterNumber.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"

namespace kx4 {

HomeProgramControls::HomeProgramControls(FrmMain& frmMain, OperationPanel& panel,
                                         HomeProgram& commands, QObject* parent)
    : QObject(parent), main_(frmMain), panel_(panel) {
    connect(main_.cmdHome[FrmMain::HomeRun], &QPushButton::clicked, &commands,
            &HomeProgram::HomeRun);
    connect(main_.cmdHome[FrmMain::HomeStop], &QPushButton::clicked, &commands,
            &HomeProgram::HomeStop);
    connect(main_.cmdProgram[FrmMain::ProgramRun], &QPushButton::clicked, &commands,
            &HomeProgram::ProgramRun);
    connect(main_.cmdProgram[FrmMain::ProgramStep], &QPushButton::clicked, &commands,
            &HomeProgram::ProgramStep);
    connect(main_.cmdProgram[FrmMain::ProgramStop], &QPushButton::clicked, &commands,
            &HomeProgram::ProgramStop);
    for (int a = 0; a < 2; ++a) {
        connect(main_.chkHome[a], &QCheckBox::clicked, &panel_, &OperationPanel::ClearErrorDisplay);
        connect(main_.chkProgram[a], &QCheckBox::clicked, &panel_,
                &OperationPanel::ClearErrorDisplay);
    }
    // textChanged also fires when code sets the text, so the setText calls in ScrollChanged,
    // RegisterChanged and RegisterLeft all come back through RegisterChanged.
    connect(main_.txtReg, &QLineEdit::textChanged, this, &HomeProgramControls::RegisterChanged);
    connect(main_.VScroll1, &QScrollBar::valueChanged, this, &HomeProgramControls::ScrollChanged);
    // The filter lets this object see the box's focus events in eventFilter.
    main_.txtReg->installEventFilter(this);
}

void HomeProgramControls::RegisterChanged() {
    QLineEdit* box = main_.txtReg;
    panel_.ClearErrorDisplay();
    // A blank box shows no error and leaves the scroll bar where it is; text that is not a number
    // is left as typed but selected, so the next key replaces it.
    switch (ClassifyRegister(box->text())) {
        case RegisterTyping::Blank:
            return;
        case RegisterTyping::NotNumber:
            panel_.ShowOperatorError(OperatorError::BadRegister);
            box->selectAll();
            return;
        case RegisterTyping::TooLow:
        case RegisterTyping::TooHigh:
            // This setText runs RegisterChanged again, and that nested call clears the error
            // display first, so the error is shown only after the rewrite, or it would be wiped at
            // once.
            box->setText(NormalisedRegister(box->text()));
            panel_.ShowOperatorError(OperatorError::BadRegister);
            box->selectAll();
            break;
        case RegisterTyping::Ok:
            break;
    }
    // When RegisterOf yields nothing the scroll bar keeps its value.
    if (const auto reg = RegisterOf(box->text())) main_.VScroll1->setValue(*reg);
}

void HomeProgramControls::RegisterLeft() {
    QLineEdit* box = main_.txtReg;
    box->setText(NormalisedRegister(box->text()));
    if (const auto reg = RegisterOf(box->text())) main_.VScroll1->setValue(*reg);
}

void HomeProgramControls::ScrollChanged(int value) {
    main_.txtReg->setText(QString::number(value));
}

bool HomeProgramControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched != main_.txtReg) return false;
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, main_.txtReg, &QLineEdit::selectAll);
    if (event->type() == QEvent::FocusOut) RegisterLeft();
    // Returning false lets the box handle every event as usual.
    return false;
}

}  // namespace kx4

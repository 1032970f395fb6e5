/*
 * Gives the program editor's controls their accessible names and descriptions, and sets the order
 * that Tab takes through them. Both functions reach the controls through FrmPrgEdit's public
 * members, so they can only run once the layout builders have created every control they list.
 * Each entry of the name table begins with a control's object name as the layout sets it, such as
 * "txtReg" or "lblX".
 */
#include "program/ui/FrmPrgEditAccessibility.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "program/ui/FrmPrgEdit.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

// An entry with two strings gives only a name; a third string adds a description. The cmbSet
// entries follow the SetList order: 0 to 3 are the X line, 4 is Both and 5 to 8 are the Y line.
// Both has no Y entry because only the X line has that list.
void applyAccessibleNames(FrmPrgEdit& window) {
    nameControls(
        window,
        {
            {"MSFlexGrid1", "Program grid",
             "The program rows of the axes, one line per register; the current line is edited "
             "below"},
            {"txtReg", "Program register", "Register 0 to 63 whose row is edited"},
            {"VScroll1", "Program register scroll bar"},
            {"lblX", "X edit line"},
            {"lblY", "Y edit line"},
            {"cmbSet_0", "X command"},
            {"txtData_0", "X data",
             "The value of the command; for IJP, OUT and OTP the part before the dash"},
            {"lblHi_0", "X data dash"},
            {"txtSubData_0", "X sub data", "For IJP, OUT and OTP the part after the dash"},
            {"cmbSet_1", "X speed", "Speed number 1 to 4 of ABS and INC"},
            {"cmbSet_2", "X timer", "Timer number 0 to 3 of ABS and INC"},
            {"cmbSet_3", "X end pulse", "End P of the X row: 0 or 1"},
            {"cmbSet_4", "X both", "Both flag of the X row: 0 or 1"},
            {"cmbSet_5", "Y command"},
            {"txtData_1", "Y data",
             "The value of the command; for IJP, OUT and OTP the part before the dash"},
            {"lblHi_1", "Y data dash"},
            {"txtSubData_1", "Y sub data", "For IJP, OUT and OTP the part after the dash"},
            {"cmbSet_6", "Y speed", "Speed number 1 to 4 of ABS and INC"},
            {"cmbSet_7", "Y timer", "Timer number 0 to 3 of ABS and INC"},
            {"cmbSet_8", "Y end pulse", "End P of the Y row: 0 or 1"},
            {"cmdEdit_0", "Enter",
             "Checks the edited row, stores it and sends it to the controller"},
            {"cmdEdit_1", "Reset", "Loads the edited row again from the grid"},
            {"lblOnLine", "Link state", "On Line while the controller answers"},
            {"Label10", "X speed legend", "The drive speed of each speed number of X"},
            {"Label11", "X timer legend", "The post timer of each timer number of X"},
            {"Label12", "X end pulse legend", "The end pulse width of X"},
            {"Label13", "Y speed legend", "The drive speed of each speed number of Y"},
            {"Label14", "Y timer legend", "The post timer of each timer number of Y"},
            {"Label15", "Y end pulse legend", "The end pulse width of Y"},
        });
}

// Every pointer listed here is dereferenced, so none of them may still be null when this runs.
void applyTabOrder(FrmPrgEdit& w) {
    // Tab leaves the grid; the arrow keys move within it.
    w.MSFlexGrid1->setTabKeyNavigation(false);
    // The register's scroll bar steps it with the arrow keys.
    w.VScroll1->setFocusPolicy(Qt::StrongFocus);
    // The chain leaves out the labels, the legend and the menus. It runs across each edit line in
    // the order of the layout's columns: command, data, sub data, speed, timer and End P. Both
    // comes after the X line's End P because it sits in column 7 of the X row.
    chainTabOrder({
        w.MSFlexGrid1,
        w.txtReg,
        w.VScroll1,
        w.cmbSet[FrmPrgEdit::SetCommandX],
        w.txtData[X],
        w.txtSubData[X],
        w.cmbSet[FrmPrgEdit::SetSpeedX],
        w.cmbSet[FrmPrgEdit::SetTimerX],
        w.cmbSet[FrmPrgEdit::SetEndPX],
        w.cmbSet[FrmPrgEdit::SetBoth],
        w.cmbSet[FrmPrgEdit::SetCommandY],
        w.txtData[Y],
        w.txtSubData[Y],
        w.cmbSet[FrmPrgEdit::SetSpeedY],
        w.cmbSet[FrmPrgEdit::SetTimerY],
        w.cmbSet[FrmPrgEdit::SetEndPY],
        w.cmdEdit[FrmPrgEdit::EditEnter],
        w.cmdEdit[FrmPrgEdit::EditReset],
        w.cmdClose,
    });
}

}  // namespace kx4

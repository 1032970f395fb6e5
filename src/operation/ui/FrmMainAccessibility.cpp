/*
 * Gives the main window's controls their accessible names and descriptions, and sets the order in
 * which Tab moves focus through them. Both functions reach the controls only through FrmMain's
 * public members or the objectNames its arrays carry, so they can run only after the window has
 * built its controls. applyAccessibleNames hands one table of objectName, name and optional
 * description to nameControls. applyTabOrder hands the focusable controls, in order, to
 * chainTabOrder.
 */
#include "operation/ui/FrmMainAccessibility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "operation/ui/FrmMain.h"
#include "widgets/AccessibleNames.h"
#include "widgets/UpDown.h"

namespace kx4 {

// Entries are keyed by objectName, so an array element is found as name_index. RunButton numbers
// X-, Y-, X+, Y+ as 0 to 3, so cmdRun_2 is X plus and cmdRun_1 is Y minus. The /up and /down keys
// address the two buttons inside each UpDown. Renaming a control or renumbering an array means
// changing the matching key here.
void applyAccessibleNames(FrmMain& window) {
    // Labels and lamps also get names here, although they are left out of the Tab chain below.
    nameControls(
        window,
        {
            {"lblX", "X axis"},
            {"lblY", "Y axis"},
            {"lblPosition_0", "X position", "Present position of X in user units"},
            {"lblPosition_1", "Y position", "Present position of Y in user units"},
            {"lblSpeed_0", "X speed"},
            {"lblSpeed_1", "Y speed"},
            {"cmdRun_0", "X jog minus", "Moves X in the minus direction in the chosen jog mode"},
            {"cmdRun_2", "X jog plus", "Moves X in the plus direction in the chosen jog mode"},
            {"cmdRun_1", "Y jog minus", "Moves Y in the minus direction in the chosen jog mode"},
            {"cmdRun_3", "Y jog plus", "Moves Y in the plus direction in the chosen jog mode"},
            {"cmdStop_0", "X jog stop"},
            {"cmdStop_1", "Y jog stop"},
            {"cmdClear_0", "X clear", "Sets the position counter of X to 0"},
            {"cmdClear_1", "Y clear", "Sets the position counter of Y to 0"},
            {"txtPulse_0", "X preset", "Distance of a Preset jog of X in user units"},
            {"txtPulse_1", "Y preset", "Distance of a Preset jog of Y in user units"},
            {"txtSpeed5_0", "Speed5 of X", "Drive speed of X when speed 5 is selected"},
            {"txtSpeed5_1", "Speed5 of Y", "Drive speed of Y when speed 5 is selected"},
            {"upSpeed5_0/up", "Speed5 of X up"},
            {"upSpeed5_0/down", "Speed5 of X down"},
            {"upSpeed5_1/up", "Speed5 of Y up"},
            {"upSpeed5_1/down", "Speed5 of Y down"},
            {"cmbSpeedR_0", "Speed5 rate of X", "Step of the Speed5 up and down buttons of X"},
            {"cmbSpeedR_1", "Speed5 rate of Y", "Step of the Speed5 up and down buttons of Y"},
            {"optSpeed_0", "Speed 1"},
            {"optSpeed_1", "Speed 2"},
            {"optSpeed_2", "Speed 3"},
            {"optSpeed_3", "Speed 4"},
            {"optSpeed_4", "Speed 5"},
            {"chkHome_0", "Home search X"},
            {"chkHome_1", "Home search Y"},
            {"lblHmStatus_0", "X home search status"},
            {"lblHmStatus_1", "Y home search status"},
            {"cmdHome_0", "Home search run"},
            {"cmdHome_1", "Home search stop"},
            {"txtReg", "Program register", "Register 0 to 63 where a program run or step starts"},
            {"VScroll1", "Program register scroll bar"},
            {"chkProgram_0", "Program X"},
            {"chkProgram_1", "Program Y"},
            {"lblPrgStatus_0", "X program status"},
            {"lblPrgStatus_1", "Y program status"},
            {"lblReg_0", "X executing register"},
            {"lblReg_1", "Y executing register"},
            {"cmdProgram_0", "Program run"},
            {"cmdProgram_1", "Program step"},
            {"cmdProgram_2", "Program stop"},
            {"cmdReset", "Reset", "Resets the controller"},
            {"cmdPosSet", "ABS. Position Set",
             "Stores the present position as an ABS row in the program register"},
            {"lblOnLine", "Link state", "On Line while the controller answers"},
            {"pctRun_0", "X run lamp"},
            {"pctRun_1", "Y run lamp"},
            {"pctError_0", "X error lamp"},
            {"pctError_1", "Y error lamp"},
            {"lblError_0", "Error code"},
            {"lblError_1", "Error text"},
        });
}

// VScroll1 is part of the chain below, so its focus policy is set before chaining.
void applyTabOrder(FrmMain& w) {
    // The register's scroll bar steps it with the arrow keys.
    w.VScroll1->setFocusPolicy(Qt::StrongFocus);
    // Each axis row runs minus, stop, plus, so the RunButton indexes go 0 then 2 for X and 1 then
    // 3 for Y. Each UpDown contributes its inner up and down buttons rather than itself. Only
    // controls that take focus are listed; labels, lamps and the link label are absent.
    chainTabOrder({
        w.cmdRun[0],
        w.cmdStop[0],
        w.cmdRun[2],
        w.cmdClear[0],
        w.txtPulse[0],
        w.txtSpeed5[0],
        w.upSpeed5[0]->upButton(),
        w.upSpeed5[0]->downButton(),
        w.cmbSpeedR[0],
        w.cmdRun[1],
        w.cmdStop[1],
        w.cmdRun[3],
        w.cmdClear[1],
        w.txtPulse[1],
        w.txtSpeed5[1],
        w.upSpeed5[1]->upButton(),
        w.upSpeed5[1]->downButton(),
        w.cmbSpeedR[1],
        w.optJog[0],
        w.optJog[1],
        w.optJog[2],
        w.optSpeed[0],
        w.optSpeed[1],
        w.optSpeed[2],
        w.optSpeed[3],
        w.optSpeed[4],
        w.chkHome[0],
        w.chkHome[1],
        w.cmdHome[0],
        w.cmdHome[1],
        w.txtReg,
        w.VScroll1,
        w.chkProgram[0],
        w.chkProgram[1],
        w.cmdProgram[0],
        w.cmdProgram[1],
        w.cmdProgram[2],
        w.cmdReset,
        w.cmdPosSet,
        w.cmdJOY,
        w.cmdDsp[FrmMain::DspParameter],
        w.cmdDsp[FrmMain::DspProgramEdit],
        w.cmdDsp[FrmMain::DspInputOutput],
        w.cmdDsp[FrmMain::DspExit],
    });
}

}  // namespace kx4

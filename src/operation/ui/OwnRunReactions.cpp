/*
 * Makes the panel follow a home search or program that the controller runs by itself, driven by
 * the RunState signals connected in the constructor. AutoStart_Start saves the Program and Home
 * ticks of each axis, resets the running flags and status texts, and disables and unticks the
 * boxes; AutoStart_End gives the ticks back (two axes) or pins them to X (one axis). The running
 * handlers set the per-axis auto-active flags in RunState, and the ended handlers return the panel
 * through endOwnRuns only when no program and no home search is active on either axis.
 */
#include "operation/ui/OwnRunReactions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "link/Host.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"

namespace kx4 {

namespace {

// The model's run text, put on an axis's program or home status label when the controller reports
// that run.
const QString& kRun = PanelModel::kRun;

}  // namespace

OwnRunReactions::OwnRunReactions(Host& host, FrmMain& frmMain, OperationPanel& panel,
                                 QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    const RunState* run = &host.run;
    // Each RunState signal drives one handler; Qt drops these connections when either object is
    // destroyed.
    connect(run, &RunState::ownRunStarted, this, &OwnRunReactions::AutoStart_Start);
    connect(run, &RunState::ownRunDisplayEnding, this, &OwnRunReactions::AutoStart_End);
    connect(run, &RunState::controllerProgramRunning, this,
            &OwnRunReactions::ControllerProgramRunning);
    connect(run, &RunState::controllerProgramEnded, this, &OwnRunReactions::ControllerProgramEnded);
    connect(run, &RunState::controllerHomeRunning, this, &OwnRunReactions::ControllerHomeRunning);
    connect(run, &RunState::controllerHomeEnded, this, &OwnRunReactions::ControllerHomeEnded);
}

// The ticks are saved before being cleared so that AutoStart_End can restore them; the executing
// register and the status texts of each axis are emptied.
void OwnRunReactions::AutoStart_Start() {
    PanelModel& model = panel_.model();
    panel_.ClearErrorDisplay();
    panel_.BtnEnabledMainAll(false);
    for (int a : {X, Y}) {
        savedPrgCheck_[a] = main_.chkProgram[a]->isChecked();
        savedHomeCheck_[a] = main_.chkHome[a]->isChecked();
        model.setProgramRunning(a, false);
        model.setHomeRunning(a, false);
        model.setDriveRunning(a, false);
        host_.run.setPrgStarted(a, false);
        host_.status.setExecutingRegister(a, {});
        model.setProgramStatus(a, {});
        model.setHomeStatus(a, {});
        for (QCheckBox* box : {main_.chkProgram[a], main_.chkHome[a]}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
}

void OwnRunReactions::AutoStart_End() {
    if (!host_.state.is2Axis()) {
        // One axis: the boxes stay disabled and always name X.
        main_.chkProgram[X]->setChecked(true);
        main_.chkHome[X]->setChecked(true);
        main_.chkProgram[Y]->setChecked(false);
        main_.chkHome[Y]->setChecked(false);
        return;
    }
    for (int a : {X, Y}) {
        // The saved ticks come back only while the host still reports the auto start busy;
        // otherwise the boxes keep their present ticks and are only re-enabled.
        if (host_.run.AutoStartBusy()) {
            main_.chkProgram[a]->setChecked(savedPrgCheck_[a]);
            main_.chkHome[a]->setChecked(savedHomeCheck_[a]);
        }
        main_.chkProgram[a]->setEnabled(true);
        main_.chkHome[a]->setEnabled(true);
    }
}

// Re-enables the main buttons that AutoStart_Start disabled, after RunState ends the own-run
// display.
void OwnRunReactions::endOwnRuns() {
    host_.run.endOwnRunDisplay();
    panel_.BtnEnabledMainAll(true);
}

void OwnRunReactions::ControllerProgramRunning(int axis) {
    RunState& st = host_.run;
    // Run and Stop stay usable for pausing, resuming or ending the controller's program; Step does
    // not.
    main_.cmdProgram[FrmMain::ProgramRun]->setEnabled(true);
    main_.cmdProgram[FrmMain::ProgramStop]->setEnabled(true);
    main_.cmdProgram[FrmMain::ProgramStep]->setEnabled(false);
    st.setAutoPrgActive(axis, true);
    st.setPrgStarted(axis, true);
    main_.chkProgram[axis]->setChecked(true);
    panel_.model().setProgramStatus(axis, kRun);
    // The run lock is set and status polling started, so the axis state keeps arriving while the
    // program runs.
    st.setRunLock(true);
    host_.poller.GetStatusStart();
}

void OwnRunReactions::ControllerProgramEnded(int axis) {
    RunState& st = host_.run;
    st.setAutoPrgActive(axis, false);
    main_.chkProgram[axis]->setChecked(false);
    panel_.model().setProgramStatus(axis, {});
    // While either axis still runs a program the panel stays as it is; with only a home search
    // left, the program buttons go off. Example: X and Y both run; X ending returns here, Y ending
    // reaches endOwnRuns.
    if (st.AutoPrgActive()[X] || st.AutoPrgActive()[Y]) return;
    if (st.AutoHomeActive()[X] || st.AutoHomeActive()[Y]) {
        for (QPushButton* b : main_.cmdProgram) b->setEnabled(false);
        return;
    }
    endOwnRuns();
}

void OwnRunReactions::ControllerHomeRunning(int axis) {
    RunState& st = host_.run;
    st.setAutoHomeActive(axis, true);
    main_.chkHome[axis]->setChecked(true);
    panel_.model().setHomeStatus(axis, kRun);
    for (QPushButton* b : main_.cmdHome) b->setEnabled(true);
    host_.poller.GetStatusStart();
}

void OwnRunReactions::ControllerHomeEnded(int axis) {
    RunState& st = host_.run;
    st.setAutoHomeActive(axis, false);
    main_.chkHome[axis]->setChecked(false);
    panel_.model().setHomeStatus(axis, {});
    // Mirror of the program case: another home search keeps the panel, a remaining program turns
    // the home buttons off.
    if (st.AutoHomeActive()[X] || st.AutoHomeActive()[Y]) return;
    if (st.AutoPrgActive()[X] || st.AutoPrgActive()[Y]) {
        for (QPushButton* b : main_.cmdHome) b->setEnabled(false);
        return;
    }
    endOwnRuns();
}

}  // namespace kx4

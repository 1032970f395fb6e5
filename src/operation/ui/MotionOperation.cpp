/*
 * Builds the motion parts as children of this object, each after the parts it is given by
 * reference, since members are built in declaration order: jog_ before boxes_ and preferences_,
 * joystick_ before windowButtons_. The joystick window is parented to the main window instead.
 * Then it connects the jog and home/program controls, gives the panel a way to enable the
 * joystick's drive controls, and saves the preferences when a close of the main window is
 * accepted.
 */
#include "operation/ui/MotionOperation.h"

#include "link/Host.h"
#include "operation/HomeProgram.h"
#include "operation/JogDrive.h"
#include "operation/ui/DriveValueBoxes.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/HomeProgramControls.h"
#include "operation/ui/JogControls.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/OwnRunReactions.h"
#include "operation/ui/PanelPreferences.h"
#include "operation/ui/PositionSet.h"
#include "operation/ui/ResetClear.h"
#include "operation/ui/WindowButtons.h"

namespace kx4 {

MotionOperation::MotionOperation(Host& host, FrmMain& frmMain, OperationPanel& panel,
                                 std::function<bool()> unsavedData, QObject* parent)
    : QObject(parent),
      jog_(new JogDrive(host, panel.model(), panel, this)),
      boxes_(new DriveValueBoxes(host, frmMain, panel, *jog_, this)),
      homeProgram_(new HomeProgram(host, panel.model(), panel, this)),
      ownRuns_(new OwnRunReactions(host, frmMain, panel, this)),
      resetClear_(new ResetClear(host, frmMain, panel, this)),
      joystick_(new FrmJOY(host, panel, *jog_, &frmMain)),
      windowButtons_(
          new WindowButtons(host, frmMain, panel, *joystick_, std::move(unsavedData), this)),
      preferences_(new PanelPreferences(host, frmMain, *jog_, *boxes_, this)),
      positionSet_(new PositionSet(host, frmMain, panel, this)) {
    // Both control objects are owned by this object; no pointer to them is kept.
    new JogControls(host, frmMain, panel, *jog_, this);
    new HomeProgramControls(frmMain, panel, *homeProgram_, this);
    // The lambda captures a copy of the pointer, not this.
    panel.setJoystickEnabler(
        [joystick = joystick_](bool enabled) { joystick->setDriveControlsEnabled(enabled); });
    connect(&frmMain, &FrmMain::closeRequested, this, [this](bool* accept) {
        // Saved only when the close is still accepted as this handler sees it; a handler that ran
        // earlier may have refused it.
        if (*accept) preferences_->SavePreferences();
    });
}

}  // namespace kx4

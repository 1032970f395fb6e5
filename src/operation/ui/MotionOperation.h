#pragma once

#include <QObject>
#include <functional>

namespace kx4 {

class DriveValueBoxes;
class FrmJOY;
class FrmMain;
class HomeProgram;
class Host;
class JogDrive;
class OperationPanel;
class OwnRunReactions;
class PanelPreferences;
class PositionSet;
class ResetClear;
class WindowButtons;

// Motion operation on the main window's panel and the joystick window: jog
// and drive, home search and programs with the controller's own runs, reset,
// clear and the position teach, the window buttons and the operator's preferences. Builds the
// pieces, connects them to the controls and plugs the controller-run
// reactions and the joystick's enabling into the panel.
class MotionOperation : public QObject {
    Q_OBJECT
public:
    // unsavedData says whether ending the program would lose data.
    MotionOperation(Host& host, FrmMain& frmMain, OperationPanel& panel,
                    std::function<bool()> unsavedData, QObject* parent = nullptr);

    JogDrive& jog() { return *jog_; }
    DriveValueBoxes& valueBoxes() { return *boxes_; }
    HomeProgram& homeProgram() { return *homeProgram_; }
    OwnRunReactions& ownRuns() { return *ownRuns_; }
    ResetClear& resetClear() { return *resetClear_; }
    FrmJOY& joystick() { return *joystick_; }
    WindowButtons& windowButtons() { return *windowButtons_; }
    PanelPreferences& preferences() { return *preferences_; }
    PositionSet& positionSet() { return *positionSet_; }

private:
    JogDrive* jog_;
    DriveValueBoxes* boxes_;
    HomeProgram* homeProgram_;
    OwnRunReactions* ownRuns_;
    ResetClear* resetClear_;
    FrmJOY* joystick_;
    WindowButtons* windowButtons_;
    PanelPreferences* preferences_;
    PositionSet* positionSet_;
};

}  // namespace kx4

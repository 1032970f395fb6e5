#pragma once

#include "link/ActiveLevels.h"

namespace kx4 {

// What the status word of an axis triggers on the operation panel. The
// defaults do nothing, so the link works before (and without) the panel.

// The completion rules: an axis reported its busy bit clear.
class CompletionRules {
public:
    virtual ~CompletionRules() = default;
    // Program and home completion (only run while AutoStartBusy is false).
    virtual void ProgramHomeCompletion(int /*axis*/) {}
    // Drive completion (always run).
    virtual void DriveCompletion(int /*axis*/) {}
    // The controller's own program goes on: a program label left at "Pause"
    // reads "Run" again once the pause bit is clear.
    virtual void ShowRunIfPauseCleared(int /*axis*/) {}
};

// The controller runs a program or home search that it started by itself.
class ControllerRunReactions {
public:
    virtual ~ControllerRunReactions() = default;
    virtual void AutoStart_Start() {}
    virtual void AutoStart_End() {}
    virtual void ControllerProgramRunning(int /*axis*/) {}
    virtual void ControllerProgramEnded(int /*axis*/) {}
    virtual void ControllerHomeRunning(int /*axis*/) {}
    virtual void ControllerHomeEnded(int /*axis*/) {}
};

// Where the status replies find the active input levels and the panel's
// rules; the host hands out whichever are installed at the time.
class PanelHookSource {
public:
    virtual ~PanelHookSource() = default;
    virtual const ActiveLevels& activeLevels() const = 0;
    virtual CompletionRules& completionRules() = 0;
    virtual ControllerRunReactions& runReactions() = 0;
};

}  // namespace kx4

#pragma once

namespace kx4 {

// The enabling routines of the operation panel that jog, home search and
// program commands call; the main window's panel carries them out.
class PanelEnabling {
public:
    enum ProgramButton { ProgramRunButton = 0, ProgramStepButton = 1, ProgramStopButton = 2 };

    virtual ~PanelEnabling() = default;
    virtual void BtnEnabledHomeExec(bool enabled) = 0;
    virtual void BtnEnabledPrgExec(bool enabled) = 0;
    virtual void BtnEnabledJogExec(bool enabled) = 0;
    virtual void setProgramButtonEnabled(ProgramButton button, bool enabled) = 0;
};

}  // namespace kx4

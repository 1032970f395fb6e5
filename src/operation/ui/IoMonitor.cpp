/*
 * Drives the input/output monitor window from the host's signals. The link label starts from the
 * link state on display and then follows onLineChanged. The X input, Y input, output and CN3 input
 * lamps follow lampChanged, and a double-clicked output is switched through an OutputSwitch built
 * on the host's state, link, poller and status words. The window is also registered with the
 * host's working windows, which can enable or disable it and bring it forward.
 */
#include "operation/ui/IoMonitor.h"

#include "link/Host.h"
#include "operation/ui/FrmIO.h"
#include "operation/ui/FrmMain.h"
#include "widgets/Lamp.h"
#include "widgets/OnLineLabel.h"

namespace kx4 {

IoMonitor::IoMonitor(Host& host, FrmIO& frmIO, FrmMain& frmMain, QObject* parent)
    : QObject(parent),
      host_(host),
      frmIO_(frmIO),
      frmMain_(frmMain),
      outputs_(host.state, host.link, host.poller, host.statusWords) {
    FrmIO* io = &frmIO;
    // Set at once, because the signal only reports later changes.
    io->lblOnLine->setOnLine(host.display.onLineShown());
    connect(&host.display, &MainDisplay::onLineChanged, io,
            [io](bool on) { io->lblOnLine->setOnLine(on); });
    connect(&host.status, &StatusDisplay::lampChanged, io,
            [io](LampGroup group, int index, bool lit) {
                switch (group) {
                    case LampGroup::XInput:
                        io->pctXInput[index]->setLit(lit);
                        break;
                    case LampGroup::YInput:
                        io->pctYInput[index]->setLit(lit);
                        break;
                    case LampGroup::Output:
                        io->pctOutput[index]->setLit(lit);
                        break;
                    case LampGroup::Cn3Input:
                        io->pctCN3Input[index]->setLit(lit);
                        break;
                    // The run and error lamps are shown on the main window, not here.
                    default:
                        break;
                }
            });
    connect(io, &FrmIO::outputDoubleClicked, this, &IoMonitor::ToggleOutput);
    // Transfers lock the monitor with the other working windows.
    host.windows.install(
        WorkingWindows::IoMonitor, io, [io](bool on) { io->setEnabled(on); },
        [io] { io->activateWindow(); });
}

void IoMonitor::Show() {
    if (!placed_) {
        placed_ = true;
        frmIO_.setWindowIcon(frmMain_.windowIcon());
        // placed_ makes this happen only on the first Show, so a window the operator has moved
        // stays where it was put; the window goes 100 pixels up and 100 left of the main window's
        // position.
        frmIO_.move(frmMain_.pos() - QPoint(kPlacementOffset, kPlacementOffset));
    }
    frmIO_.show();
    frmIO_.raise();
    frmIO_.activateWindow();
}

void IoMonitor::ToggleOutput(int index) {
    // The lamp changes only when Toggle returns a state; an empty result leaves it as it was.
    if (const auto on = outputs_.Toggle(index)) frmIO_.pctOutput[index]->setLit(*on);
}

}  // namespace kx4

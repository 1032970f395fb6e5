/*
 * Connects the main window's jog run buttons, stop buttons, speed options and jog mode options to
 * a JogDrive. Each run and stop button gets a PressReleaseFilter: a press on a run button starts a
 * drive for that button's index, its release ends it, and both act only while the host is
 * connected. A stop button's press always clears the error display and, when connected, sends a
 * stop for its own axis. The lambdas capture host, panel and jog by reference, so those objects
 * must outlive these connections.
 */
#include "operation/ui/JogControls.h"

#include <QPushButton>
#include <QRadioButton>

#include "link/Host.h"
#include "operation/JogDrive.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/PressReleaseFilter.h"

namespace kx4 {

JogControls::JogControls(Host& host, FrmMain& frmMain, OperationPanel& panel, JogDrive& jog,
                         QObject* parent)
    : QObject(parent) {
    for (int i = 0; i < int(frmMain.cmdRun.size()); ++i) {
        auto* filter = PressReleaseFilter::watch(frmMain.cmdRun[i]);
        connect(filter, &PressReleaseFilter::pressed, this, [&host, &panel, &jog, i](bool byMouse) {
            // A run press clears the error display only when it came from the mouse.
            if (byMouse) panel.ClearErrorDisplay();
            if (host.state.Connected()) jog.DriveStart(i);
        });
        connect(filter, &PressReleaseFilter::released, this, [&host, &jog, i] {
            if (host.state.Connected()) jog.DriveEnd(i);
        });
    }
    for (int a = 0; a < int(frmMain.cmdStop.size()); ++a) {
        auto* filter = PressReleaseFilter::watch(frmMain.cmdStop[a]);
        connect(filter, &PressReleaseFilter::pressed, this, [&host, &panel, &jog, a] {
            panel.ClearErrorDisplay();
            // The stop button's array index a is the axis; axisLetter turns it into the letter the
            // stop line names.
            if (host.state.Connected()) jog.SendStop(axisLetter(a));
        });
    }
    // Speed and mode clicks use jog as the context object, so these connections end when jog is
    // destroyed.
    for (int i = 0; i < int(frmMain.optSpeed.size()); ++i)
        connect(frmMain.optSpeed[i], &QRadioButton::clicked, &jog,
                [&jog, i] { jog.SpeedSelectClick(i); });
    for (int i = 0; i < int(frmMain.optJog.size()); ++i)
        connect(frmMain.optJog[i], &QRadioButton::clicked, &jog,
                [&jog, i] { jog.JogModeClick(i); });
}

}  // namespace kx4

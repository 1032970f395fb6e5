#pragma once

#include <QObject>

#include "operation/OutputSwitch.h"

namespace kx4 {

class FrmIO;
class FrmMain;
class Host;

// Runs the input/output monitor: its lamps follow the status replies, its
// link label follows the link, and a double click on an output switches it.
class IoMonitor : public QObject {
    Q_OBJECT
public:
    IoMonitor(Host& host, FrmIO& frmIO, FrmMain& frmMain, QObject* parent = nullptr);

    // Shows the window modeless; the first time it stands above and left of the main window.
    void Show();
    void ToggleOutput(int index);

    // Offset of the first showing from the main window's corner (1500 twips).
    static constexpr int kPlacementOffset = 100;

private:
    Host& host_;
    FrmIO& frmIO_;
    FrmMain& frmMain_;
    OutputSwitch outputs_;
    bool placed_ = false;
};

}  // namespace kx4

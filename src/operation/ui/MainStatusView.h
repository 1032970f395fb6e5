#pragma once

#include <QObject>

namespace kx4 {

class FrmMain;
class StatusDisplay;

// Shows what the status replies bring on the main window: positions, speeds,
// executing registers and the run and error lamps.
class MainStatusView : public QObject {
    Q_OBJECT
public:
    MainStatusView(StatusDisplay& status, FrmMain& frmMain, QObject* parent = nullptr);
};

}  // namespace kx4

#pragma once

#include <QObject>

namespace kx4 {

class FrmMain;
class Host;
class JogDrive;
class OperationPanel;

// Connects the main window's jog and stop buttons, speed select and jog mode
// options to the jog and drive routines.
class JogControls : public QObject {
    Q_OBJECT
public:
    JogControls(Host& host, FrmMain& frmMain, OperationPanel& panel, JogDrive& jog,
                QObject* parent = nullptr);
};

}  // namespace kx4

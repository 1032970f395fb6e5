#pragma once

#include <QObject>
#include <functional>

namespace kx4 {

class FrmJOY;
class FrmMain;
class Host;
class OperationPanel;

// The buttons of the main window that open the other windows or end the
// program: every window button clears the error display first; "JOY
// Stick..." shows the joystick window beside itself; "Exit" asks "Finish?"
// unless unsaved data will be asked about anyway, and closes the main window.
// The windows behind the other buttons connect their own showing. Whether
// data is unsaved is the exit prompt's to say: it is asked when needed.
class WindowButtons : public QObject {
    Q_OBJECT
public:
    WindowButtons(Host& host, FrmMain& frmMain, OperationPanel& panel, FrmJOY& joystick,
                  std::function<bool()> unsavedData, QObject* parent = nullptr);

    void ShowJoystick();
    void Exit();

private:
    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
    FrmJOY& joystick_;
    std::function<bool()> unsavedData_;
};

}  // namespace kx4

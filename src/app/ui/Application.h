#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

#include "base/Prompter.h"
#include "link/Host.h"

namespace kx4 {

class FileMenu;
class FrmIO;
class FrmMain;
class FrmParameter;
class MotionOperation;
class IoMonitor;
class OperationPanel;
class PortMenus;
class ProgramTable;
class SerialPort;

// The program's start routine and the shell around the windows: start-up and
// connection, settings, the model set-up of the windows, the port and rate
// menus (PortMenus) and the version window.
class Application : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "KX4S1A/S2AU";

    Application(SerialPort& port, Prompter& prompter, QObject* parent = nullptr);
    ~Application() override;

    // Runs start-up; false when the operator ended the program during it.
    bool Main();

    void LoadSettings();
    void ScanPorts();
    void MenuPortChange(int index);
    void MenuBPSChange(const QString& rate);
    void SetUpWindowsForModel(const QString& modelName);
    void ShowVersionWindow();
    // Shows the model selection window; returns the model chosen (empty: none).
    QString SelectStyle();

    Host host;
    FrmMain& frmMain() { return *frmMain_; }
    FrmParameter& frmParameter() { return *frmParameter_; }
    OperationPanel& panel() { return *panel_; }
    MotionOperation& motion() { return *motion_; }
    FrmIO& frmIO() { return *frmIO_; }
    IoMonitor& ioMonitor() { return *ioMonitor_; }
    PortMenus& portMenus() { return *portMenus_; }
    ProgramTable& programTable() { return *programTable_; }
    FileMenu& fileMenu() { return *fileMenu_; }

    // The desktop session ends: unsaved data is asked about when the session
    // lets the program ask; false cancels the end of the session.
    bool CommitData(bool interactionAllowed);

    // Where the windows stand when start-up has placed them.
    bool placedForSecondInstance() const { return secondInstance_; }

    // Tests replace the modal model selection with a ready answer.
    void setStyleChooser(std::function<QString()> chooser) { styleChooser_ = std::move(chooser); }

private:
    bool checkSecondInstance();
    void placeMainWindow();
    void connectDisplays();

    Prompter& prompter_;
    std::unique_ptr<FrmMain> frmMain_;
    std::unique_ptr<OperationPanel> panel_;
    FrmParameter* frmParameter_;  // owned by the main window
    std::unique_ptr<MotionOperation> motion_;
    std::unique_ptr<FrmIO> frmIO_;
    std::unique_ptr<IoMonitor> ioMonitor_;
    std::unique_ptr<PortMenus> portMenus_;
    std::unique_ptr<ProgramTable> programTable_;
    std::unique_ptr<FileMenu> fileMenu_;
    std::unique_ptr<QLockFile> instanceLock_;
    bool secondInstance_ = false;
    std::function<QString()> styleChooser_;
};

}  // namespace kx4

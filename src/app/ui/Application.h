#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <memory>

#include "base/Prompter.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "parameters/ParameterTransfer.h"

namespace kx4 {

class FrmAbout;
struct CommandLineOptions;
class FrmConnectionCheck;
class FileMenu;
class FrmIO;
class FrmMain;
class FrmParameter;
class FrmTraffic;
class FrmPrgEdit;
class MotionOperation;
class IoMonitor;
class OperationPanel;
class PanelModel;
class PortMenus;
class ProgramStore;
class SerialPort;
class TrafficModel;
class TrendWindow;

// The program's start routine and the shell around the windows: start-up and
// connection, settings, the model set-up of the windows, the port and rate
// menus (PortMenus) and the version window.
class Application : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "KX4S1A/S2AU";

    Application(SerialPort& port, Prompter& prompter, QObject* parent = nullptr);
    ~Application() override;

    // The port and rate named on the command line: start-up connects with
    // them instead of the saved ones. They are saved only as any port and
    // rate are, after a successful connection.
    void setRunOptions(const CommandLineOptions& options);

    // Runs start-up; false when the operator ended the program during it.
    bool Main();

    void LoadSettings();
    void ScanPorts();
    void MenuPortChange(int index);
    void MenuBPSChange(const QString& rate);
    void SetUpWindowsForModel(const QString& modelName);
    void ShowVersionWindow();
    // The traffic window and the connection check of the Help menu.
    void ShowTrafficWindow();
    void ShowConnectionCheck();
    // Shows the model selection window; returns the model chosen (empty: none).
    QString SelectStyle();

    // The host's copy of the parameters, before the host that reads it.
    ParameterStore parameters;
    Host host;
    FrmMain& frmMain() { return *frmMain_; }
    FrmParameter& frmParameter() { return *frmParameter_; }
    ProgramStore& programs() { return *programs_; }
    FrmPrgEdit& frmPrgEdit() { return *frmPrgEdit_; }
    OperationPanel& panel() { return *panel_; }
    PanelModel& panelModel() { return *panelModel_; }
    MotionOperation& motion() { return *motion_; }
    FrmIO& frmIO() { return *frmIO_; }
    IoMonitor& ioMonitor() { return *ioMonitor_; }
    PortMenus& portMenus() { return *portMenus_; }
    // Every line on the wire since start-up, for the traffic window.
    TrafficModel& trafficModel() { return *trafficModel_; }
    FileMenu& fileMenu() { return *fileMenu_; }
    TrendWindow& trend() { return *trend_; }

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
    void connectProgramEditor();

    Prompter& prompter_;
    // Before the windows: the traffic window's view outlives no model.
    std::unique_ptr<TrafficModel> trafficModel_;
    // Before the windows, which show it: it outlives them.
    std::unique_ptr<ProgramStore> programs_;
    std::unique_ptr<PanelModel> panelModel_;
    std::unique_ptr<ParameterTransfer> paramWrites_;
    std::unique_ptr<FrmMain> frmMain_;
    std::unique_ptr<OperationPanel> panel_;
    FrmParameter* frmParameter_;  // owned by the main window
    FrmPrgEdit* frmPrgEdit_;      // owned by the main window
    std::unique_ptr<MotionOperation> motion_;
    std::unique_ptr<FrmIO> frmIO_;
    std::unique_ptr<IoMonitor> ioMonitor_;
    std::unique_ptr<PortMenus> portMenus_;
    QPointer<FrmAbout> about_;          // the version window while it is open
    FrmTraffic* frmTraffic_ = nullptr;  // owned by the main window, made on first use
    FrmConnectionCheck* frmConnectionCheck_ = nullptr;  // likewise
    // The model the windows were set up for, in their titles.
    QString TitleModel;
    QString runPortName_;
    QString runBaudRate_;
    std::unique_ptr<FileMenu> fileMenu_;
    std::unique_ptr<TrendWindow> trend_;
    std::unique_ptr<QLockFile> instanceLock_;
    bool secondInstance_ = false;
    std::function<QString()> styleChooser_;
};

}  // namespace kx4

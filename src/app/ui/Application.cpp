/*
 * Owns the host object, every window and the helpers between them; it wires their signals in its
 * constructor and drives the start-up in Main. Most helpers receive the host and the main window
 * by reference, and the lambdas handed to them reach back into this object, some to members that
 * are only used later. Main sets the title, checks for a second instance, places the window, loads
 * the settings, scans the ports, connects to the controller and then either uploads from it or
 * asks for a model, and only then shows the window and starts polling. SetUpWindowsForModel runs
 * for each model the host reports and enables or disables the Y-axis controls in every window. The
 * version, traffic and connection-check windows are built on first use and raised on every later
 * use.
 */
#include "app/ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStandardPaths>

#include "app/CommandLine.h"
#include "app/PortCheck.h"
#include "app/RunPort.h"
#include "app/ui/FileMenu.h"
#include "app/ui/FrmConnectionCheck.h"
#include "app/ui/FrmTraffic.h"
#include "app/ui/PortMenus.h"
#include "app/ui/SmallWindows.h"
#include "app/ui/TrendWindow.h"
#include "base/Messages.h"
#include "base/PortNames.h"
#include "files/DataFileName.h"
#include "files/UploadRun.h"
#include "files/ui/DataFiles.h"
#include "files/ui/ExitPrompt.h"
#include "files/ui/FrmVerifyReport.h"
#include "files/ui/RunWindows.h"
#include "link/BaudRates.h"
#include "link/ModelRule.h"
#include "link/PortMap.h"
#include "link/SerialPort.h"
#include "link/traffic/TrafficModel.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmIO.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/IoMonitor.h"
#include "operation/ui/MotionOperation.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/PanelPreferences.h"
#include "operation/ui/PositionSet.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"
#include "program/ProgramTeach.h"
#include "program/ui/FrmPrgEdit.h"
#include "program/ui/FrmPrgError.h"
#include "widgets/AccessibleValue.h"
#include "widgets/Lamp.h"
#include "widgets/OnLineLabel.h"
#include "widgets/ProgramIcon.h"
#include "widgets/UpDown.h"

namespace kx4 {

// The motion operation's lambda uses fileMenu_, which this constructor creates further down; the
// lambda is called only later, once the construction is complete.
Application::Application(SerialPort& port, Prompter& prompter, QObject* parent)
    : QObject(parent),
      host(port, prompter, parameters),
      prompter_(prompter),
      trafficModel_(std::make_unique<TrafficModel>()),
      programs_(std::make_unique<ProgramStore>(host)),
      panelModel_(std::make_unique<PanelModel>()),
      paramWrites_(std::make_unique<ParameterTransfer>(
          host.state, host.link, host.poller, host.registers, host.singleWrites, parameters)),
      frmMain_(std::make_unique<FrmMain>()),
      panel_(std::make_unique<OperationPanel>(host, *panelModel_, *frmMain_)),
      frmParameter_(new FrmParameter(host, parameters, *paramWrites_, frmMain_.get())),
      frmPrgEdit_(new FrmPrgEdit(host, *programs_, frmMain_.get())),
      motion_(std::make_unique<MotionOperation>(
          host, *frmMain_, *panel_, [this] { return fileMenu_->exitPrompt().unsavedData(); })),
      frmIO_(std::make_unique<FrmIO>()),
      ioMonitor_(std::make_unique<IoMonitor>(host, *frmIO_, *frmMain_)),
      portMenus_(std::make_unique<PortMenus>(host, *frmMain_)),
      fileMenu_(std::make_unique<FileMenu>(host, *frmMain_, *frmParameter_, *programs_)),
      trend_(std::make_unique<TrendWindow>(host.status, prompter, *frmMain_)) {
    // Each message from a parameter transfer is shown on its own through the same prompter as the
    // link's messages.
    connect(paramWrites_.get(), &ParameterTransfer::told, this,
            [&prompter](const LinkMessage& message) { ShowLinkMessages(prompter, {message}); });
    frmMain_->setWindowIcon(programIcon());
    frmParameter_->setWindowIcon(programIcon());
    FrmMain* main = frmMain_.get();
    // The panel and the menus lock; the window itself stays enabled, or the
    // windows over it (progress, message boxes) would be locked with it.
    host.windows.install(
        WorkingWindows::Main, main,
        [main](bool on) {
            main->centralWidget()->setEnabled(on);
            main->menuBar()->setEnabled(on);
        },
        [main] { main->activateWindow(); });
    // The main window asks the exit prompt before it closes, so unsaved data can stop the close.
    frmMain_->setCloseGuard([this] { return fileMenu_->exitPrompt().ConfirmClose(); });
    // qGuiApp is null when no GUI application object exists, and then session handling is left
    // out.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager& manager) {
                    // Without leave to interact, CommitData does not ask and saves the preferences
                    // anyway; release hands interaction back after asking, and cancel keeps the
                    // session from ending when the user declines.
                    const bool mayAsk = manager.allowsInteraction();
                    const bool mayEnd = CommitData(mayAsk);
                    if (mayAsk) manager.release();
                    if (!mayEnd) manager.cancel();
                });
    // Each model the host reports, at connection or later, sets up the windows again.
    connect(&host, &Host::modelToSetUp, this, &Application::SetUpWindowsForModel);
    connect(frmMain_->menuVersion, &QAction::triggered, this, &Application::ShowVersionWindow);
    connect(frmMain_->menuTraffic, &QAction::triggered, this, &Application::ShowTrafficWindow);
    connect(frmMain_->menuConnectionCheck, &QAction::triggered, this,
            &Application::ShowConnectionCheck);
    // The list keeps every line from the start; it is handed to a view only
    // once the traffic window shows it.
    trafficModel_->setShown(false);
    // Lines are appended from the first one on, even while the traffic window has never been
    // opened.
    connect(&host.link.traffic(), &TrafficTap::recorded, trafficModel_.get(),
            &TrafficModel::append);
    // The parameter window is built once in the constructor and only shown and raised here.
    connect(frmMain_->cmdDsp[FrmMain::DspParameter], &QPushButton::clicked, frmParameter_, [this] {
        frmParameter_->show();
        frmParameter_->raise();
        frmParameter_->activateWindow();
    });
    connect(frmMain_->cmdDsp[FrmMain::DspInputOutput], &QPushButton::clicked, this,
            [this] { ioMonitor_->Show(); });
    connectDisplays();
    connectProgramEditor();
}

Application::~Application() = default;

void Application::connectDisplays() {
    FrmMain* main = frmMain_.get();
    connect(&host.display, &MainDisplay::onLineChanged, main,
            [main](bool on) { main->lblOnLine->setOnLine(on); });
    connect(&host.display, &MainDisplay::errorLabelsChanged, main,
            [main](const QString& code, const QString& text) {
                // The labels are announced only when a nonempty code differs from the one shown;
                // for example, "E1" followed by "E1" again, or "E1" followed by an empty code, is
                // not announced.
                const bool appeared = !code.isEmpty() && code != main->lblError[0]->text();
                main->lblError[0]->setText(code);
                main->lblError[1]->setText(text);
                if (appeared) {
                    announceValue(main->lblError[0]);
                    announceValue(main->lblError[1]);
                }
            });
}

void Application::connectProgramEditor() {
    FrmPrgEdit* editor = frmPrgEdit_;
    editor->setWindowIcon(programIcon());
    connect(frmMain_->cmdDsp[FrmMain::DspProgramEdit], &QPushButton::clicked, editor, [editor] {
        editor->RefreshLegend();
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
    connect(
        &motion_->positionSet(), &PositionSet::teachRequested, editor,
        [this, editor](int reg, AxisFlags axes, int speed, const QStringList& positions) {
            // positions.value gives an empty text for an axis the list does not have.
            const TeachRequest request{reg, axes, speed, {positions.value(X), positions.value(Y)}};
            // The rows that TeachPosition builds from the request are sent, and then the editor
            // shows the row of the taught register.
            programs_->rows.SendRows(TeachPosition(host.state, programs_->table, request));
            editor->ShowTaughtRow(reg);
        });
    DataFiles& files = fileMenu_->dataFiles();
    connect(editor->menuFile[0], &QAction::triggered, editor, [editor, &files] {
        files.OpenDataFile();
        // The editor is brought back to the front after the open, so the user returns to the
        // window the menu was chosen in.
        editor->activateWindow();
    });
    connect(editor->menuFile[1], &QAction::triggered, editor, [&files] { files.SaveDataFile(); });
    RunWindows& runWindows = fileMenu_->runWindows();
    runWindows.setProgramRowReset([editor] { editor->ResetToFirstRow(); });
    // The error window is modal; the download goes on only if the user did not cancel it there.
    runWindows.setProgramCheckWindow([this](const QString& report) {
        FrmPrgError window(report, frmMain_.get());
        window.exec();
        return !window.downloadCancelled();
    });
    runWindows.setVerifyReportWindow([this](const QList<ImageMismatch>& mismatches) {
        FrmVerifyReport window(mismatches, frmMain_.get());
        window.exec();
    });
}

bool Application::checkSecondInstance() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // RuntimeLocation can be empty, and the temporary folder is the fallback; every run of the
    // same user uses the same lock path.
    if (folder.isEmpty()) folder = QDir::tempPath();
    instanceLock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/kx4host.lock"));
    // A lock left by a run that crashed names a dead process and is taken over.
    instanceLock_->setStaleLockTime(0);
    // tryLock(0) does not wait; when it fails, secondInstance_ makes placeMainWindow use the
    // corner, and Cancel on message 128 ends the start-up.
    if (instanceLock_->tryLock(0)) return true;
    secondInstance_ = true;
    const Answer answer = prompter_.show(
        {LoadMessage(128), PromptButtons::OkCancel, PromptIcon::Exclamation, Answer::Ok, {}});
    return answer == Answer::Ok;
}

void Application::placeMainWindow() {
    FrmMain& main = *frmMain_;
    // adjustSize lays the window out first, so the frame size used below is the real one.
    main.adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays wherever Qt places it.
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = main.frameGeometry().size();
    if (secondInstance_) {
        // Lower right corner, 600 twips (40 pixels) above the bottom edge.
        main.move(area.right() + 1 - size.width(), area.bottom() + 1 - size.height() - 40);
    } else {
        main.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void Application::setRunOptions(const CommandLineOptions& options) {
    // An empty option keeps the saved port; RunPortName can bind a device path in the settings for
    // this run only.
    runPortName_ = options.port.isEmpty() ? QString() : RunPortName(options.port, host.settings);
    runBaudRate_ = options.baudRate;
}

bool Application::Main() {
    // The title first: message boxes of the start-up carry it.
    QCoreApplication::setApplicationName(QString::fromLatin1(kTitle));
    // Both labels start in their reset state before any window is shown.
    panel_->PrgLabelReset();
    panel_->HomeLabelReset();

    if (!checkSecondInstance()) return false;
    placeMainWindow();
    // The handler is set before LoadSettings, which may write the default port and rate, so a
    // failed write there is reported.
    host.settings.setWriteFailureHandler([this](const QString& fileName) {
        prompter_.inform(AppSettings::WriteFailureText(fileName), PromptIcon::Exclamation);
    });

    FrmSplash splash;
    splash.show();

    LoadSettings();
    ScanPorts();

    // The start-up begins with no unsaved changes to parameters or programs on either axis.
    parameters.setChanged({false, false});
    programs_->marks.setDirtyAxes({false, false});

    {
        FrmConnectMsg notice;
        notice.show();
        const ConnectOutcome outcome = host.link.ConnectController();
        // The link's messages are shown whether the connection succeeded or failed.
        ShowLinkMessages(prompter_, outcome.messages);
        notice.close();
        const bool connected = outcome.connected;
        // When connected, everything is uploaded for the axes of the connected model; when not,
        // the user picks a model, and an empty choice leaves the windows as they are.
        if (connected) UploadRun(fileMenu_->runs(), TransferScope::All, AxesOfModel(host.state));
        if (!connected) {
            const QString model = SelectStyle();
            if (!model.isEmpty()) {
                host.dispatcher.setModelName(model);
                SetUpWindowsForModel(model);
            }
        }
    }

    splash.close();
    frmMain_->show();
    // Status polling begins only once the main window is visible.
    host.poller.GetStatusStart();
    return true;
}

void Application::LoadSettings() {
    AppSettings& settings = host.settings;
    QString portName = settings.portName();
    if (portName.isEmpty()) {
        // An empty saved port is stored as COM1, so the settings always hold a port name.
        portName = PortName(1);
        settings.setPortName(portName);
    }
    // The command-line port overrides the link's port for this run, but the saved port stays as it
    // was.
    if (!runPortName_.isEmpty()) portName = runPortName_;
    host.link.setPortName(portName);
    for (int i = 1; i <= PortMenus::kUsbItem; ++i) {
        QAction* item = frmMain_->menuPort[i];
        // Only the item whose text equals the port is checked, among items 1 to kUsbItem.
        if (item->text() == portName) item->setChecked(true);
    }
    QString rate = settings.baudRate();
    if (rate.isEmpty()) {
        // An empty saved rate is stored as the first rate of kBaudRates.
        rate = QString::fromLatin1(kBaudRates[0].rate);
        settings.setBaudRate(rate);
    }
    // A rate that is none of the five (edited by hand) is taken as the
    // default; the rate fall-back finds the controller's, and that is saved.
    if (!IsBaudRate(rate)) rate = QString::fromLatin1(kBaudRates[0].rate);
    // The command-line rate replaces the checked rate for this run; ParseCommandLine has already
    // matched it against the rate names.
    if (!runBaudRate_.isEmpty()) rate = runBaudRate_;
    host.link.setBaudRate(rate);
    MenuBPSChange(rate);
    fileMenu_->dataFiles().LoadDataFolder();
    // The joystick's lists take the stored layout (and store it again).
    motion_->joystick().LoadLayout();
}

void Application::ScanPorts() {
    portMenus_->ScanPorts();
}

void Application::MenuPortChange(int index) {
    portMenus_->MenuPortChange(index);
}

void Application::MenuBPSChange(const QString& rate) {
    portMenus_->MenuBPSChange(rate);
}

void Application::SetUpWindowsForModel(const QString& modelName) {
    // The title text comes from the host's state, while the model name passed in decides whether
    // the window is one-axis or two-axis.
    TitleModel = host.state.ModelName();
    FrmMain& main = *frmMain_;
    const bool oneAxis = IsOneAxisModel(modelName.trimmed());
    main.setWindowTitle(TitleModel +
                        (oneAxis ? QStringLiteral(" 1Axis") : QStringLiteral(" 2Axis")) +
                        QStringLiteral(" Motion Controller"));
    // The USB port item is hidden for every model.
    main.menuPort[FrmMain::kUsbPortItem]->setVisible(false);
    const bool yEnabled = !IsOneAxisModel(modelName);
    QWidget* const yControls[] = {
        main.lblY,         main.cmdClear[1], main.lblPosition[1], main.lblSpeed[1],
        main.cmdRun[1],    main.cmdStop[1],  main.cmdRun[3],      main.txtPulse[1],
        main.txtSpeed5[1], main.upSpeed5[1], main.cmbSpeedR[1],   main.pctRun[1],
        main.lblYrun,      main.pctError[1], main.lblYerr,        main.cmdJOY,
        main.chkHome[0],   main.chkHome[1],  main.chkProgram[0],  main.chkProgram[1]};
    // The joystick button and both home and program check boxes follow the Y axis, together with
    // the Y displays and buttons.
    for (QWidget* w : yControls) w->setEnabled(yEnabled);
    main.menuUpPrg[2]->setEnabled(yEnabled);
    main.menuUpPara[2]->setEnabled(yEnabled);
    host.run.dropOwnRunDisplay();
    panel_->PrgLabelReset();
    panel_->HomeLabelReset();
    // Both drives are shown as stopped after a model change.
    for (int a : {X, Y}) panelModel_->setDriveRunning(a, false);

    // The panel preferences of the previous model are saved, this model's loaded.
    motion_->preferences().SaveGetRegistryMainData();

    frmParameter_->setWindowTitle(TitleModel + QStringLiteral(" Parameter/Mode"));
    frmParameter_->setYAxisEnabled(yEnabled);
    frmPrgEdit_->ApplyModel(TitleModel, yEnabled);
    // Input/output monitor: title, and the Y inputs and outputs.
    frmIO_->applyModel(TitleModel, yEnabled);
}

bool Application::CommitData(bool interactionAllowed) {
    // Without leave to ask, the session ends as it would have anyway.
    if (interactionAllowed && !fileMenu_->exitPrompt().ConfirmSessionEnd()) return false;
    // This line is reached when there is no leave to ask, and when the user agrees to end.
    motion_->preferences().SavePreferences();
    return true;
}

QString Application::SelectStyle() {
    // A chooser set on styleChooser_ replaces the dialog; Main treats an empty answer as no
    // choice.
    if (styleChooser_) return styleChooser_();
    FrmSelStyle dialog(frmMain_.get());
    dialog.exec();
    return dialog.chosenModel;
}

void Application::ShowVersionWindow() {
    // One version window: another click raises the one that is open.
    if (!about_) {
        about_ = new FrmAbout(TitleModel, host.state.VersionText(), frmMain_.get());
        // The window deletes itself when it is closed.
        about_->setAttribute(Qt::WA_DeleteOnClose);
        connect(about_, &FrmAbout::sysInfoUnavailable, this,
                [this](const QString& text) { prompter_.inform(text); });
    }
    // The controller text is refreshed on every click, so an open window shows the current model
    // and version.
    about_->showController(TitleModel, host.state.VersionText());
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void Application::ShowTrafficWindow() {
    if (!frmTraffic_) {
        // The traffic window is built once over the model that has kept every line since start-up.
        frmTraffic_ = new FrmTraffic(*trafficModel_, prompter_, frmMain_.get());
        frmTraffic_->setWindowIcon(programIcon());
    }
    frmTraffic_->show();
    frmTraffic_->raise();
    frmTraffic_->activateWindow();
}

void Application::ShowConnectionCheck() {
    if (!frmConnectionCheck_) {
        frmConnectionCheck_ = new FrmConnectionCheck(
            [this] { return ReportLines(CheckThisMachine(host.settings, host.state.PortName())); },
            frmMain_.get());
        frmConnectionCheck_->setWindowIcon(programIcon());
    }
    frmConnectionCheck_->Refresh();
    frmConnectionCheck_->show();
    frmConnectionCheck_->raise();
    frmConnectionCheck_->activateWindow();
}

}  // namespace kx4

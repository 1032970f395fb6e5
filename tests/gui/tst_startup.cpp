/*
 * Exercises start-up: first-run defaults, probing the controller and going on line with the model
 * it reports, rate fall-back, failing settings writes, model selection when nothing answers, the
 * single-instance lock, port scanning, device removal, and the version and splash windows. Rig
 * lets each test set the controller's VER reply and the model the selection returns, and counts
 * how often the selection is asked for. Every test starts from settings isolated by init(). Each
 * expected message box is announced with expect() or queued answers beforehand.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QStandardPaths>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/SmallWindows.h"
#include "link/PortMap.h"
#include "operation/ui/FrmIO.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/MotionOperation.h"
#include "parameters/ui/FrmParameter.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

struct Rig {
    FakeSerialPort port;
    RecordingPrompter prompter;
    Application app{port, prompter};
    // Counts selection calls, so a test can show whether the model selection was asked for.
    int chooserCalls = 0;

    // A controller of the given model behind COM1 at 9600.
    void answerVer(const QString& reply) {
        // reply is captured by value, so the responder stays valid after the caller's string is
        // gone.
        port.setResponder([reply](const QString& line) {
            // Free registers for the start-up upload.
            if (line.startsWith("IXR ")) return QStringList{line + ",FFFFFFFF"};
            return line == "VER" ? QStringList{reply} : QStringList{};
        });
    }
    void chooseStyle(const QString& model) {
        // An empty model stands for closing the selection without choosing.
        app.setStyleChooser([this, model] {
            ++chooserCalls;
            return model;
        });
    }
    FrmMain& main() { return app.frmMain(); }
};

}  // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    // With no controller, the first start saves the port, rate and data folder but not the
    // joystick key. The joystick still uses its "X+-" layout, and the COM1 and 9600 items are
    // checked.
    void firstStartWritesDefaultsButNotJoystick() {
        Rig rig;
        rig.chooseStyle({});
        rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QVERIFY(rig.app.Main());
        AppSettings settings;
        QCOMPARE(settings.value("Section1", "PORT"), QString("COM1"));
        QCOMPARE(settings.value("Section1", "BPS"), QString("9600"));
        QCOMPARE(settings.value("Section1", "DefDataDir"), QCoreApplication::applicationDirPath());
        QVERIFY(!settings.contains("Section1", "JOYStick"));
        QCOMPARE(rig.app.motion().joystick().layout(), QString("X+-"));
        QVERIFY(rig.main().menuPort[1]->isChecked());
        QVERIFY(rig.main().menuBps[5]->isChecked());
    }

    // The controller's own model wins: the chooser, which would answer KX4S2AU, is never called.
    // The enabled checks show which controls the one-axis model turns off and which stay.
    void controllerAnsweringGoesOnLineWithItsModel() {
        Rig rig;
        AppSettings().setValue("Section1", "PORT", "COM2");
        rig.answerVer("VER KX4S1A-V1.00     1 0");
        rig.chooseStyle("KX4S2AU");
        QVERIFY(rig.app.Main());
        QCOMPARE(rig.chooserCalls, 0);
        QCOMPARE(rig.main().lblOnLine->text(), QString("On Line"));
        QCOMPARE(rig.main().windowTitle(), QString("KX4S1A 1Axis Motion Controller"));
        QVERIFY(!rig.main().cmdRun[1]->isEnabled());
        QVERIFY(!rig.main().chkHome[0]->isEnabled());
        QVERIFY(!rig.main().menuUpPrg[2]->isEnabled());
        QVERIFY(rig.main().menuDownPrg[2]->isEnabled());
        QVERIFY(rig.main().menuPort[2]->isChecked());
        QVERIFY(rig.app.host.poller.pollingEnabled());
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    // A saved rate that is none of the five is the default: the probe starts
    // there and the rate fall-back finds the controller's, which is saved.
    void unknownSavedRateFallsBack() {
        Rig rig;
        // "abc" is none of the rates, so the first open uses 9600. The controller at 19200 is then
        // found by the fall-back, and 19200 replaces the saved value.
        AppSettings().setValue("Section1", "BPS", "abc");
        rig.port.setControllerRate(19200);
        rig.answerVer("VER KX4S2AU V1.04 AX:2,1");
        rig.chooseStyle({});
        QVERIFY(rig.app.Main());
        // On failure the message prints every box that was shown.
        QVERIFY2(rig.prompter.shown.isEmpty(), qPrintable(rig.prompter.shown.join('\n')));
        QCOMPARE(rig.port.openedRates.first(), 9600);
        QCOMPARE(rig.port.currentRate, 19200);
        QCOMPARE(rig.main().lblOnLine->text(), QString("On Line"));
        QCOMPARE(AppSettings().value("Section1", "BPS"), QString("19200"));
    }

    // A folder where the settings file should be: the first value that cannot
    // be written is told once, naming the file; the start-up goes on.
    void unwritableSettingsAreToldOnce() {
        Rig rig;
        const QString file = AppSettings().fileName();
        // A directory at the settings file's path makes every write fail.
        QVERIFY(QDir().mkpath(file));
        rig.chooseStyle("KX4S2AU");
        rig.prompter.expect();
        rig.prompter.expect();
        QVERIFY(rig.app.Main());
        QCOMPARE(rig.prompter.shown.size(), 2);
        QVERIFY2(rig.prompter.shown[0].contains(file) &&
                     rig.prompter.shown[0].contains("cannot be saved"),
                 qPrintable(rig.prompter.shown[0]));
        QCOMPARE(rig.prompter.shown[1], QString("Cominucation Open Error."));
        QVERIFY(rig.app.host.settings.writeFailed());
        // A further failing write after the first shows no new box.
        rig.app.host.settings.setBaudRate("38400");
        QCOMPARE(rig.prompter.shown.size(), 2);
    }

    // With no answer, the open error is shown, then the selection is asked once. Its model sets
    // the title and the controls, while the link stays off line without polling.
    void noControllerShowsMessage103ThenModelSelection() {
        Rig rig;
        rig.chooseStyle("KX4S2AU");
        rig.prompter.expect();
        QVERIFY(rig.app.Main());
        QCOMPARE(rig.prompter.shown, QStringList{"Cominucation Open Error."});
        QCOMPARE(rig.chooserCalls, 1);
        QCOMPARE(rig.app.host.state.ModelName(), QString("KX4S2AU"));
        QCOMPARE(rig.main().windowTitle(), QString("KX4S2AU 2Axis Motion Controller"));
        QVERIFY(rig.main().cmdRun[3]->isEnabled());
        QCOMPARE(rig.main().lblOnLine->text(), QString("Off Line"));
        QVERIFY(!rig.app.host.poller.pollingEnabled());
    }

    // An empty choice leaves the model name empty, and every window keeps the KX4S2A wording of
    // its title.
    void closingModelSelectionLeavesDesignedTitle() {
        Rig rig;
        rig.chooseStyle({});
        rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QVERIFY(rig.app.Main());
        QVERIFY(rig.app.host.state.ModelName().isEmpty());
        QCOMPARE(rig.main().windowTitle(), QString("KX4S2A 2Axis Motion Controller"));
        QCOMPARE(rig.app.frmParameter().windowTitle(), QString("KX4S2A Parameter/Mode"));
        QCOMPARE(rig.app.frmIO().windowTitle(), QString("KX4S2A Input/Output"));
    }

    void modelSelectionWindowButtons() {
        // Built on its own, without the application.
        FrmSelStyle dialog;
        QCOMPARE(dialog.Label1->text(), QString("Please select KX4S2 or KX4S1"));
        QCOMPARE(dialog.windowTitle(), QString("Select Style"));
        QVERIFY(dialog.cmdSelect[0]->isDefault());
        QTest::mouseClick(dialog.cmdSelect[1], Qt::LeftButton);
        QCOMPARE(dialog.chosenModel, QString("KX4S1A"));
    }

    // The answer column is an int and is turned back into an Answer below.
    void secondInstanceAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("OK opens") << int(Answer::Ok) << true;
        QTest::newRow("Cancel ends") << int(Answer::Cancel) << false;
    }
    void secondInstanceAsks() {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        // Holding this lock from the test stands for another running instance; tryLock(0) returns
        // at once.
        QLockFile other(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                        "/kx4host.lock");
        QVERIFY(other.tryLock(0));
        Rig rig;
        rig.chooseStyle({});
        rig.prompter.answers << Answer(answer);
        // Only a start that goes on reaches the probe and its open error box.
        if (goesOn) rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QCOMPARE(rig.app.Main(), goesOn);
        QCOMPARE(rig.prompter.shown.first(),
                 QString("This program already sterted up. Do you need another?"));
        // Both answers still place the window as a second instance.
        QVERIFY(rig.app.placedForSecondInstance());
        QCOMPARE(rig.main().isVisible(), goesOn);
    }

    void staleLockOfACrashedRunDoesNotCount() {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/kx4host.lock";
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lines give a process id, the program name and this machine's name, the layout
        // QLockFile reads. Unless a process with that id is running, the lock counts as stale.
        stale.write("999999\nkx4host\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        Rig rig;
        rig.chooseStyle({});
        rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QVERIFY(rig.app.Main());
        QVERIFY(!rig.app.placedForSecondInstance());
    }

    void scanPortsShowsPresentAndHeldPorts() {
        Rig rig;
        AppSettings settings;
        // Ports 4 to 16 fail with one error code and COM2 with another. Only COM2 stays listed
        // with COM1 and COM3, and item 17 stays hidden.
        for (int n = 4; n <= 16; ++n) rig.port.setOpenErrorFor(PortMap::device(n, settings), 8002);
        rig.port.setOpenErrorFor(PortMap::device(2, settings), 8005);
        rig.app.ScanPorts();
        for (int n = 1; n <= 16; ++n) QCOMPARE(rig.main().menuPort[n]->isVisible(), n <= 3);
        QVERIFY(!rig.main().menuPort[17]->isVisible());
        // The status tip holds the mapped device path even for a hidden item.
        QCOMPARE(rig.main().menuPort[5]->statusTip(), QString("/dev/ttyUSB0"));
    }

    void removedAdapterTakesTheLinkDown() {
        // The adapter's device node is gone with it.
        AppSettings().setValue("Ports", "COM1", "/dev/kx4-test-no-such-device");
        Rig rig;
        rig.answerVer("VER KX4S2AU-V1.00    2 1");
        rig.chooseStyle({});
        QVERIFY(rig.app.Main());
        QVERIFY(rig.app.host.poller.pollingEnabled());
        rig.prompter.expect();
        rig.port.unplug();
        // These checks run right after unplug() without waiting, so the hang-up is handled before
        // unplug() returns.
        QCOMPARE(rig.main().lblOnLine->text(), QString("Off Line"));
        QVERIFY(!rig.app.host.state.Connected());
        QVERIFY(!rig.app.host.poller.pollingEnabled());
        QCOMPARE(rig.prompter.shown, QStringList{"Device was removed."});
        QVERIFY(!rig.main().menuPort[1]->isVisible());
    }

    void versionWindowOffLine() {
        Rig rig;
        rig.chooseStyle("KX4S1A");
        rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QVERIFY(rig.app.Main());
        // Off line the version text is empty, so the firmware line shows dashes.
        FrmAbout about(rig.app.host.state.ModelName(), rig.app.host.state.VersionText());
        QCOMPARE(about.windowTitle(), QString("Version Infomation KX4S1A"));
        QCOMPARE(about.lblTitle->text(), QString("KX4S1A"));
        QCOMPARE(about.lblVersion[0]->text(), QString("Version : ----------"));
        QCOMPARE(about.lblVersion[1]->text(), QString("Version for app : 1.0.4"));
    }

    // Help -> Version again raises the window that is open instead of adding one.
    void versionWindowOpensOnce() {
        Rig rig;
        rig.chooseStyle("KX4S2AU");
        rig.prompter.expect();  // "Cominucation Open Error.": no controller
        QVERIFY(rig.app.Main());
        const auto openWindows = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<FrmAbout*>(w) && w->isVisible()) ++n;
            return n;
        };
        // The first trigger opens the window, and the reply changes the reported version before
        // the second trigger.
        rig.main().menuVersion->trigger();
        // Reconnected meanwhile.
        rig.app.host.dispatcher.ParseReply(QStringLiteral("VER KX4S2AU-V2.10    2 1"));
        rig.main().menuVersion->trigger();
        QCOMPARE(openWindows(), 1);

        // The window is a child of the main window named "frmAbout", and it shows the version
        // parsed last.
        auto* about = rig.main().findChild<FrmAbout*>("frmAbout");
        QCOMPARE(about->lblVersion[0]->text(), QString("Version : KX4S2AU-V2.10    2 1"));
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        // Clicking OK hides the window once the event loop runs, so the count is polled until it
        // reaches zero.
        QTRY_COMPARE(openWindows(), 0);
        rig.main().menuVersion->trigger();  // closed: a new one opens
        QCOMPARE(openWindows(), 1);
    }

    void versionWindowShowsFirmware() {
        FrmAbout about("KX4S2AU", "KX4S2AU-V2.10    2 1");
        QCOMPARE(about.lblVersion[0]->text(), QString("Version : KX4S2AU-V2.10    2 1"));
    }

    void splashShowsVersionAndClosesOnKey() {
        FrmSplash splash;
        QCOMPARE(splash.lblVersion->text(), QString("Version 1.0.4"));
        QCOMPARE(splash.Label2[0]->text(), QString("KX4S1A/S2AU"));
        splash.show();
        QTest::keyClick(&splash, Qt::Key_A);
        // The key press hides the splash before keyClick returns.
        QVERIFY(!splash.isVisible());
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"

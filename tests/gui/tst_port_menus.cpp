/*
 * Exercises the port and rate menus against a fake serial port and a prompter that records each
 * box and hands out queued answers. Each test builds a Rig, usually brings the application up with
 * Main(), then triggers a menu item or reports a device removal. It then checks the lines written,
 * the on-line label, the saved settings, the check marks and the poller. init() isolates the
 * settings before every test, so each one starts from defaults unless it writes values before the
 * Rig is built.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/PortMenus.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

// A 2-axis controller behind the fake port that follows SCI to its new rate.
struct Rig {
    // Members are initialised in declaration order, so port and prompter must stay above app,
    // which is built from them.
    FakeSerialPort port;
    RecordingPrompter prompter;
    Application app{port, prompter};
    // The responder reads this on every VER, so a test can change the model the controller reports
    // while the rig is running.
    QString verReply = "VER KX4S2AU-V1.00    2 1";

    Rig() {
        // 9600 is the default saved rate, so Main() finds the controller on its first probe.
        port.setControllerRate(9600);
        // The returned list is the controller's reply to the written line; an empty list means it
        // stays silent.
        port.setResponder([this](const QString& line) -> QStringList {
            if (line == "VER") return {verReply};
            // Free registers for the start-up upload.
            if (line.startsWith("IXR ")) return {line + ",FFFFFFFF"};
            // For "SCI 38400,8,1,0", mid(4) gives "38400,8,1,0" and the first section gives 38400,
            // so the fake controller moves to that rate and answers there from then on.
            if (line.startsWith("SCI "))
                port.setControllerRate(line.mid(4).section(',', 0, 0).toInt());
            return {};
        });
        // An empty model stands for a closed model selection, so no model is chosen if the
        // selection is asked for.
        app.setStyleChooser([] { return QString(); });
    }
    FrmMain& main() { return app.frmMain(); }
    PortMenus& menus() { return app.portMenus(); }
    // The label reads "Off Line" when the link is down.
    bool onLine() { return main().lblOnLine->text() == "On Line"; }
};

// A file that stands for the device of a port, which is the saved port.
class DeviceFile {
public:
    // The Ports key maps the port name to the file's path, and Section1/PORT makes that port the
    // saved one. The empty file then stands for a present device. dir_ is built before this body
    // runs, so path() is already valid.
    explicit DeviceFile(const QString& port) {
        AppSettings().setValue("Ports", port, path());
        AppSettings().setValue("Section1", "PORT", port);
        QFile file(path());
        file.open(QIODevice::WriteOnly);
    }
    // Each DeviceFile has its own temporary directory, so the fixed name never clashes between
    // tests.
    QString path() const { return dir_.filePath("ttyUSB9"); }

private:
    // The XXXXXX part becomes a unique suffix; the directory and the file are removed when the
    // DeviceFile is destroyed.
    QTemporaryDir dir_{QDir::tempPath() + "/kx4dev-XXXXXX"};
};

}  // namespace

class TestPortMenus : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    // A rate change on line warns with Cancel as the default, writes SCI at the old rate, then
    // probes with VER at the new one. A one-axis VER reply afterwards must leave the two-axis
    // title as it was.
    void rateChoiceMovesTheControllerAndReconnects() {
        Rig rig;
        QVERIFY(rig.app.Main());
        QVERIFY(rig.onLine());
        // Another model's reply at the new rate must not re-run the model set-up.
        rig.verReply = "VER KX4S1A-V1.00     1 0";
        // Answers are used in order by the prompts that follow.
        rig.prompter.answers << Answer::Ok;
        // Cleared so that first() is the first line the rate change sends.
        rig.port.written.clear();
        rig.main().menuBps[3]->trigger();  // "38400BPS"
        QCOMPARE(rig.prompter.shown,
                 QStringList{"Communication setup of the KX4S1A/S2AU is rewritten."});
        QCOMPARE(rig.prompter.prompts.first().defaultAnswer, Answer::Cancel);
        QCOMPARE(rig.port.written.first(), QString("SCI 38400,8,1,0"));
        QCOMPARE(rig.port.written.at(1), QString("VER"));
        QVERIFY(rig.onLine());
        QCOMPARE(rig.port.currentRate, 38400);
        QCOMPARE(AppSettings().value("Section1", "BPS"), QString("38400"));
        QVERIFY(rig.main().menuBps[3]->isChecked());
        QVERIFY(!rig.main().menuBps[5]->isChecked());
        QCOMPARE(rig.main().windowTitle(), QString("KX4S2AU 2Axis Motion Controller"));
        QCOMPARE(rig.app.host.poller.CommandWait(), 25);
        QVERIFY(rig.app.host.poller.pollingEnabled());
    }

    // The rate line must reach the controller whole at the old rate before
    // the port closes; a pseudo-terminal's drain returns at once.
    void rateLineLeavesWholeBeforeThePortCloses() {
        Rig rig;
        rig.port.setWireTime(true);
        QVERIFY(rig.app.Main());
        // The second change starts from 38400, so each step must follow the rate left by the one
        // before. The drain count of two means one drain per change.
        for (int item : {3, 4}) {  // "38400BPS", then "19200BPS"
            rig.prompter.answers << Answer::Ok;
            rig.main().menuBps[item]->trigger();
            QVERIFY(rig.onLine());
        }
        QCOMPARE(rig.port.currentRate, 19200);
        QCOMPARE(AppSettings().value("Section1", "BPS"), QString("19200"));
        QCOMPARE(rig.port.drains, 2);
    }

    void rateChoiceUnansweredKeepsTheSavedRate() {
        Rig rig;
        QVERIFY(rig.app.Main());
        // A controller that stays at 9600.
        rig.port.setResponder([](const QString& line) {
            return line == "VER" ? QStringList{"VER KX4S2AU-V1.00    2 1"} : QStringList{};
        });
        rig.prompter.answers << Answer::Ok;
        rig.main().menuBps[3]->trigger();  // "38400BPS"
        QVERIFY(!rig.onLine());
        QCOMPARE(AppSettings().value("Section1", "BPS"), QString("9600"));
    }

    void rateChoiceCancelledChangesNothing() {
        Rig rig;
        QVERIFY(rig.app.Main());
        // Cancel writes nothing and keeps the link, the check mark on the 9600 item and polling as
        // they were.
        rig.prompter.answers << Answer::Cancel;
        rig.port.written.clear();
        rig.main().menuBps[4]->trigger();  // "19200BPS"
        QVERIFY(rig.port.written.isEmpty());
        QVERIFY(rig.onLine());
        QVERIFY(rig.main().menuBps[5]->isChecked());
        QVERIFY(!rig.main().menuBps[4]->isChecked());
        QCOMPARE(AppSettings().value("Section1", "BPS"), QString("9600"));
        QVERIFY(rig.app.host.poller.pollingEnabled());
    }

    void rateChoiceOffLineProbesWithoutTellingTheController() {
        Rig rig;
        rig.port.setControllerRate(19200);
        // Main() is never called, so the link is off line and only has this port name to open.
        rig.app.host.link.setPortName("COM1");
        rig.main().menuBps[4]->trigger();  // "19200BPS"
        QVERIFY(rig.prompter.shown.isEmpty());
        // Off line there is no prompt and no SCI: the new rate is only probed with VER, which the
        // controller at 19200 answers.
        QCOMPARE(rig.port.written, QStringList{"VER"});
        QVERIFY(rig.onLine());
        // Off line the model set-up runs on the answer.
        QCOMPARE(rig.main().windowTitle(), QString("KX4S2AU 2Axis Motion Controller"));
    }

    void portChoiceOffLineOnlyRecordsIt() {
        Rig rig;
        // The port menu is filled without starting the application, so the choice below is made
        // off line.
        rig.menus().ScanPorts();
        rig.port.openedDevices.clear();
        rig.main().menuPort[2]->trigger();
        QVERIFY(rig.port.openedDevices.isEmpty());
        QCOMPARE(AppSettings().value("Section1", "PORT"), QString("COM2"));
        QCOMPARE(rig.app.host.state.PortName(), QString("COM2"));
        // Items 1 to 17 are all checked so that exactly one mark remains.
        for (int i = 1; i <= 17; ++i) QCOMPARE(rig.main().menuPort[i]->isChecked(), i == 2);
    }

    void portChoiceOnLineProbesTheNewPort() {
        Rig rig;
        QVERIFY(rig.app.Main());
        rig.port.openedDevices.clear();
        rig.main().menuPort[5]->trigger();
        // COM5 maps to /dev/ttyUSB0 here, and only that device is opened for the probe.
        QCOMPARE(rig.port.openedDevices, QStringList{"/dev/ttyUSB0"});
        QVERIFY(rig.onLine());
        QCOMPARE(AppSettings().value("Section1", "PORT"), QString("COM5"));
        QVERIFY(rig.main().menuPort[5]->isChecked());
        QVERIFY(!rig.main().menuPort[1]->isChecked());
        QVERIFY(rig.app.host.poller.pollingEnabled());
    }

    void removedAndReturningDevice() {
        // The device file and saved port must exist before the Rig, so that COM4 is present and
        // chosen when Main() runs.
        QTemporaryDir devices(QDir::tempPath() + "/kx4dev-XXXXXX");
        const QString device = devices.filePath("ttyUSB9");
        AppSettings().setValue("Ports", "COM4", device);
        AppSettings().setValue("Section1", "PORT", "COM4");
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Rig rig;
        QVERIFY(rig.app.Main());
        QVERIFY(rig.onLine());
        QVERIFY(rig.main().menuPort[4]->isChecked());

        // Allows one more box; a box not announced this way fails the test.
        rig.prompter.expect();
        QVERIFY(QFile::remove(device));
        // QTRY_COMPARE spins the event loop until the watcher's report of the missing file has
        // been handled.
        QTRY_COMPARE(rig.prompter.shown, QStringList{"Device was removed."});
        QVERIFY(!rig.onLine());
        QVERIFY(!rig.app.host.poller.pollingEnabled());
        QVERIFY(!rig.main().menuPort[4]->isVisible());

        rig.port.written.clear();
        // Recreating the file brings back only the menu item. The link stays off line and nothing
        // is written.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTRY_VERIFY(rig.main().menuPort[4]->isVisible());
        QVERIFY(!rig.onLine());
        QVERIFY(rig.port.written.isEmpty());
    }

    // The directory watcher and the port's hang-up both report one unplugged
    // adapter; the second report arrives while the first waits for the
    // outstanding poll.
    void removalReportedTwiceShowsItOnce_data() {
        // Each row runs the test once, with the two reports arriving in the opposite order.
        QTest::addColumn<bool>("hangUpFirst");
        QTest::newRow("watcher first") << false;
        QTest::newRow("hang-up first") << true;
    }
    void removalReportedTwiceShowsItOnce() {
        QFETCH(bool, hangUpFirst);
        DeviceFile device("COM4");
        Rig rig;
        QVERIFY(rig.app.Main());
        QVERIFY(rig.onLine());
        QVERIFY(QFile::remove(device.path()));
        // The responder does not answer the poll, so the removal is handled while a poll is still
        // pending.
        rig.app.host.poller.Timer1Tick();  // a poll is outstanding (none is answered)
        rig.prompter.expect();             // one box: a second would fail the test
        if (hangUpFirst) {
            // The 10 ms timer delivers the second report while the first is still waiting. Using
            // the port as the context object ties the timer to its lifetime.
            QTimer::singleShot(10, &rig.port, [&] { rig.menus().DeviceRemoved(4); });
            rig.port.unplug();
        } else {
            QTimer::singleShot(10, &rig.port, [&] { rig.port.unplug(); });
            rig.menus().DeviceRemoved(4);
        }
        // Spinning the loop for 200 ms lets the delayed report and the watcher's notice be handled
        // before the checks.
        QTest::qWait(200);  // the watcher's own notice comes too
        QCOMPARE(rig.prompter.shown, QStringList{"Device was removed."});
        QVERIFY(!rig.onLine());
        QVERIFY(!rig.main().menuPort[4]->isVisible());
    }

    // A port whose line failed while its device stays is still listed.
    void hangUpOfAPortThatStaysKeepsItsItem() {
        // The device file stays, so only the port's line fails.
        DeviceFile device("COM4");
        Rig rig;
        QVERIFY(rig.app.Main());
        QVERIFY(rig.onLine());
        rig.prompter.expect();  // "Device was removed."
        rig.port.unplug();
        QTRY_VERIFY(!rig.onLine());
        QVERIFY(!rig.app.host.poller.pollingEnabled());
        QVERIFY(rig.main().menuPort[4]->isVisible());
        QVERIFY(rig.main().menuPort[4]->isChecked());
        // The wait gives any late watcher notice time to arrive; the item must still be listed
        // after it.
        QTest::qWait(100);
        QVERIFY(rig.main().menuPort[4]->isVisible());
    }

    // COM1 is the port in use, so removing item 3 only hides that item.
    void removalOfAnUnmarkedPortOnlyHidesIt() {
        Rig rig;
        QVERIFY(rig.app.Main());
        rig.menus().DeviceRemoved(3);
        QVERIFY(!rig.main().menuPort[3]->isVisible());
        QVERIFY(rig.onLine());
        QVERIFY(rig.prompter.shown.isEmpty());
    }
};

QTEST_MAIN(TestPortMenus)
#include "tst_port_menus.moc"

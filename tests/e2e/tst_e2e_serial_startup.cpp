#include <QtTest>

#include <QAction>
#include <QLabel>

#include "PtyPeer.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/FrmMain.h"
#include "link/serial/QtSerialPort.h"

using namespace kx4;
using kx4test::PtyPeer;
using kx4test::RecordingPrompter;

// The program's start-up through the real serial port, against a pseudo-terminal.
class TestSerialStartUp : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    void controllerOnThePtyGoesOnLine() {
        PtyPeer peer;
        QVERIFY(!peer.devicePath().isEmpty());
        peer.setResponder([](const QString& line) {
            return line == "VER" ? QStringList{"VER KX4S2AU-V1.00    2 1"} : QStringList{};
        });
        AppSettings().setValue("Ports", "COM1", peer.devicePath());
        QtSerialPort port;
        RecordingPrompter prompter;
        Application app(port, prompter);
        int chooserCalls = 0;
        app.setStyleChooser([&] {
            ++chooserCalls;
            return QString();
        });
        QVERIFY(app.Main());
        QCOMPARE(chooserCalls, 0);
        QCOMPARE(app.frmMain().lblOnLine->text(), QString("On Line"));
        QCOMPARE(app.frmMain().windowTitle(), QString("KX4S2AU 2Axis Motion Controller"));
        QCOMPARE(peer.received.first(), QString("VER"));
        QVERIFY(prompter.shown.isEmpty());
    }

    void nothingAnsweringShowsMessage103ThenTheModelChoice() {
        PtyPeer peer;
        AppSettings().setValue("Ports", "COM1", peer.devicePath());
        QtSerialPort port;
        RecordingPrompter prompter;
        Application app(port, prompter);
        int chooserCalls = 0;
        app.setStyleChooser([&] {
            ++chooserCalls;
            // The box came first.
            return prompter.shown == QStringList{"Cominucation Open Error."} ? QString("KX4S1A")
                                                                             : QString();
        });
        QVERIFY(app.Main());
        QCOMPARE(chooserCalls, 1);
        QCOMPARE(app.host.state.ModelName, QString("KX4S1A"));
        QCOMPARE(app.frmMain().lblOnLine->text(), QString("Off Line"));
        // Three probes at each of the five rates.
        QCOMPARE(peer.received.count("VER"), 15);
    }

    void unpluggedAdapterIsNoticedOnce() {
        PtyPeer peer;
        peer.setResponder([](const QString& line) {
            return line == "VER" ? QStringList{"VER KX4S1A-V1.00     1 0"} : QStringList{};
        });
        AppSettings().setValue("Ports", "COM1", peer.devicePath());
        QtSerialPort port;
        RecordingPrompter prompter;
        Application app(port, prompter);
        app.setStyleChooser([] { return QString(); });
        QVERIFY(app.Main());
        QVERIFY(app.host.poller.pollingEnabled());
        peer.hangUp();
        QTRY_COMPARE(app.frmMain().lblOnLine->text(), QString("Off Line"));
        QTRY_COMPARE(prompter.shown, QStringList{"Device was removed."});
        QVERIFY(!port.isOpen());
        QVERIFY(!app.host.poller.pollingEnabled());
        // No flood of further reports once closed.
        QTest::qWait(200);
        QCOMPARE(prompter.shown.size(), 1);
    }
};

QTEST_MAIN(TestSerialStartUp)
#include "tst_e2e_serial_startup.moc"

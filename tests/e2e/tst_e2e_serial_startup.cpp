#include <QtTest>

#include <QAction>
#include <QLabel>

#include "PtyPeer.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "link/serial/QtSerialPort.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using kx4test::PtyPeer;
using kx4test::RecordingPrompter;

namespace {

// The model, and free registers for the start-up upload.
QStringList answerVer(const QString& reply, const QString& line) {
    if (line.startsWith("IXR ")) return {line + ",FFFFFFFF"};
    return line == "VER" ? QStringList{reply} : QStringList{};
}

// The program on the real serial port, with COM1 mapped to the peer's pseudo-terminal.
struct Rig {
    PtyPeer peer;
    QtSerialPort port;
    RecordingPrompter prompter;
    std::unique_ptr<Application> app;
    int chooserCalls = 0;

    Rig() {
        AppSettings().setValue("Ports", "COM1", peer.devicePath());
        app = std::make_unique<Application>(port, prompter);
        app->setStyleChooser([this] {
            ++chooserCalls;
            // The model is asked for only after the failure box.
            return prompter.shown == QStringList{"Cominucation Open Error."} ? QString("KX4S1A")
                                                                             : QString();
        });
    }
};

}  // namespace

// The program's start-up through the real serial port, against a pseudo-terminal.
class TestSerialStartUp : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    void controllerOnThePtyGoesOnLine() {
        Rig rig;
        QVERIFY(!rig.peer.devicePath().isEmpty());
        rig.peer.setResponder(
            [](const QString& line) { return answerVer("VER KX4S2AU-V1.00    2 1", line); });
        QVERIFY(rig.app->Main());
        QCOMPARE(rig.chooserCalls, 0);
        QCOMPARE(rig.app->frmMain().lblOnLine->text(), QString("On Line"));
        QCOMPARE(rig.app->frmMain().windowTitle(), QString("KX4S2AU 2Axis Motion Controller"));
        QCOMPARE(rig.peer.received.first(), QString("VER"));
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void nothingAnsweringShowsMessage103ThenTheModelChoice() {
        Rig rig;
        rig.prompter.expect();
        QVERIFY(rig.app->Main());
        QCOMPARE(rig.chooserCalls, 1);
        QCOMPARE(rig.app->host.state.ModelName(), QString("KX4S1A"));
        QCOMPARE(rig.app->frmMain().lblOnLine->text(), QString("Off Line"));
        // Three probes at each of the five rates.
        QCOMPARE(rig.peer.received.count("VER"), 15);
    }

    // A pseudo-terminal's driver counts no line errors: the port reports none.
    void pseudoTerminalHasNoLineCounters() {
        PtyPeer peer;
        QtSerialPort port;
        QCOMPARE(port.open(peer.devicePath(), 9600).error, 0);
        QVERIFY(!port.lineCounters().has_value());
        port.close();
        QVERIFY(!port.lineCounters().has_value());
    }

    void unpluggedAdapterIsNoticedOnce() {
        Rig rig;
        rig.peer.setResponder(
            [](const QString& line) { return answerVer("VER KX4S1A-V1.00     1 0", line); });
        QVERIFY(rig.app->Main());
        QVERIFY(rig.app->host.poller.pollingEnabled());
        rig.prompter.expect();  // one box: a second would fail the test
        rig.peer.hangUp();
        QTRY_COMPARE(rig.app->frmMain().lblOnLine->text(), QString("Off Line"));
        QTRY_COMPARE(rig.prompter.shown, QStringList{"Device was removed."});
        QVERIFY(!rig.port.isOpen());
        QVERIFY(!rig.app->host.poller.pollingEnabled());
        // No flood of further reports once closed.
        QTest::qWait(200);
        QCOMPARE(rig.prompter.shown.size(), 1);
    }
};

QTEST_MAIN(TestSerialStartUp)
#include "tst_e2e_serial_startup.moc"

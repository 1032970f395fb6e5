// A change made in the parameter editor arrives in the simulator's register,
// through the real serial port on the simulator's pseudo-terminal.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "RecordingPrompter.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "link/serial/QtSerialPort.h"
#include "parameters/ParameterStore.h"
#include "parameters/ParameterTransfer.h"
#include "parameters/ui/FrmParameter.h"

using namespace kx4;
using namespace kx4test;

class TestE2eParams : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void editorChangesReachTheController();
};

void TestE2eParams::editorChangesReachTheController() {
    SimProcess sim;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--baud", "9600"}));
    QtSerialPort port;
    RecordingPrompter prompter;
    ParameterStore parameters;
    Host host(port, prompter, parameters);
    QCOMPARE(port.open(sim.ptyPath(), 9600).error, 0);
    host.link.versionHeard();
    ParameterTransfer writes(host.state, host.link, host.poller, host.registers, host.singleWrites,
                             parameters);
    connect(&writes, &ParameterTransfer::told,
            [&prompter](const LinkMessage& m) { ShowLinkMessages(prompter, {m}); });
    FrmParameter editor(host, parameters, writes);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    // Drive Speed 1 of X is the high half of 32-bit register 117.
    auto* speed = editor.findChild<QLineEdit*>("txtParaXaxis_4");
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, "2,345");
    QTest::keyClick(speed, Qt::Key_Return);
    // Step 2 Direction of Y to "+" clears bit 3 of the home register (high half of 120).
    auto* direction = editor.findChild<QComboBox*>("cmbHomeYaxis_3");
    direction->setFocus();
    QTest::keyClick(direction, Qt::Key_Up);

    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< SET Y$"), 2000) >= 0);
    const QStringList received = sim.receivedLines();
    QVERIFY(received.contains("IHS XEB,0929"));
    QVERIFY(received.contains("SET X"));
    QVERIFY(received.contains("IHS YF1,0102"));

    // What the controller holds now, read back through the host.
    QString data;
    QCOMPARE(host.registers.ReadRegister32("X", 0x75, &data, nullptr),
             RegisterTransactions::Outcome::Answered);
    QCOMPARE(data.left(4), QStringLiteral("0929"));
    QCOMPARE(host.registers.ReadRegister32("Y", 0x78, &data, nullptr),
             RegisterTransactions::Outcome::Answered);
    QCOMPARE(data.left(4), QStringLiteral("0102"));
    QCOMPARE(parameters.changedAxes(), (AxisFlags{false, false}));
}

QTEST_MAIN(TestE2eParams)
#include "tst_e2e_params.moc"

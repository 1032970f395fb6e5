// Transfer runs and data files against the simulator, through the real
// serial port: the start-up upload fills the editors with what the
// controller holds, a data file read while on line is downloaded register
// for register, and a save that fails part way keeps the old file.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ControllerRegisters.h"
#include "FileSizeLimit.h"
#include "RecordingPrompter.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "base/AppSettings.h"
#include "files/ui/DataFiles.h"
#include "files/ui/FrmVerifyReport.h"
#include "link/serial/QtSerialPort.h"
#include "operation/ui/FrmMain.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"
#include "program/ProgramTable.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Writes register values into the simulator before the program starts.
bool preload(const QString& pty, const QStringList& writes) {
    QtSerialPort port;
    RecordingPrompter prompter;
    ParameterStore parameters;
    Host host(port, prompter, parameters);
    if (port.open(pty, 9600).error != 0) return false;
    host.link.versionHeard();
    for (const QString& line : writes) {
        if (host.registers.Transact(line, {line.left(3)}, nullptr) !=
            RegisterTransactions::Outcome::Answered)
            return false;
    }
    port.close();
    return true;
}

}  // namespace

class TestE2eTransfers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void startUpUploadThenFileRoundTrip();
    void readBackCatchesAnIgnoredRegister();
};

void TestE2eTransfers::startUpUploadThenFileRoundTrip() {
    SimProcess sim;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--baud", "9600"}));
    QVERIFY(preload(sim.ptyPath(), {"IXS X0,010003E8", "IXS Y1,08FFFE0C", "IHS XEB,0014",
                                    "IHS YEB,001E", "IXS Y79,FFFFFF9C"}));
    AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
    QtSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([] { return QString(); });
    QVERIFY(app.Main());

    // The start-up read both axes, parameters and programs, into the editors.
    QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.shown.join('\n')));
    const QStringList received = sim.receivedLines();
    QVERIFY(received.contains("IXR X7F"));
    QVERIFY(received.contains("IXR Y3F"));
    FrmParameter& editor = app.frmParameter();
    QCOMPARE(editor.findChild<QLineEdit*>("txtParaXaxis_4")->text(), QStringLiteral("20"));
    QCOMPARE(editor.findChild<QLineEdit*>("txtParaYaxis_4")->text(), QStringLiteral("30"));
    QCOMPARE(editor.findChild<QLineEdit*>("txtParaYaxis_13")->text(), QStringLiteral("-100"));
    ProgramTable& table = app.programs().table;
    QCOMPARE(table.cell(0, 1), QStringLiteral("ABS"));
    QCOMPARE(table.cell(0, 2), QStringLiteral("1,000"));
    QCOMPARE(table.cell(1, 7), QStringLiteral("INC"));
    QCOMPARE(table.cell(1, 8), QStringLiteral("-500"));
    const QStringList controller = ReadEveryRegister(app.host);

    // Saved, the controller changed behind the host's back, the file read back.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("machine.kxd"));
    DataFiles& files = app.fileMenu().dataFiles();
    files.setChooser([&path](DataFiles::Mode, const QString&) { return path; });
    QVERIFY(files.SaveDataFile());
    app.host.poller.PausePolling();
    for (const char* line : {"IXS X0,FFFFFFFF", "IHS XEB,0001", "IXS Y79,00000000"})
        app.host.registers.Transact(QString::fromLatin1(line),
                                    {QStringLiteral("IXS"), QStringLiteral("IHS")}, nullptr);
    app.host.poller.ResumePolling();
    QVERIFY(ReadEveryRegister(app.host) != controller);
    files.OpenDataFile();
    QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.shown.join('\n')));
    QCOMPARE(ReadEveryRegister(app.host), controller);

    // A save that fails part way leaves the file as it was.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    table.setCell(5, 1, QStringLiteral("END"));
    prompter.answers = {Answer::Ok, Answer::Yes};
    {
        FileSizeLimit limit(300);
        QVERIFY(!files.SaveDataFile());
    }
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
}

// The controller acknowledges a program register but does not keep it: the
// download from the File menu reads everything back and lists that register.
void TestE2eTransfers::readBackCatchesAnIgnoredRegister() {
    SimProcess sim;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--baud", "9600", "--fault", "ignore=IXS X5,"}));
    AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
    QtSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([] { return QString(); });
    QVERIFY(app.Main());
    QVERIFY(app.frmMain().menuVerify->isChecked());
    app.programs().table.setCell(5, 1, QStringLiteral("END"));

    QList<QStringList> shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&shown] {
        auto* report = qobject_cast<FrmVerifyReport*>(QApplication::activeModalWidget());
        if (!report) return;
        for (int row = 0; row < report->grdMismatch->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << report->grdMismatch->item(row, column)->text();
            shown << cells;
        }
        QTest::mouseClick(report->cmdOK, Qt::LeftButton);
    });
    watch.start(50);
    app.frmMain().menuDown[0]->trigger();
    watch.stop();

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].mid(0, 2), (QStringList{"X", "program register 5"}));
    QCOMPARE(shown[0][3], QStringLiteral("FFFFFFFF"));
    QVERIFY(shown[0][2] != shown[0][3]);
    QVERIFY(app.programs().marks.dirty(X));
    QVERIFY(sim.receivedLines().contains("IXR X5"));

    // Turned off, the same download reads nothing back and is kept off.
    app.frmMain().menuVerify->trigger();
    QVERIFY(!AppSettings().verifyAfterDownload());
    const qsizetype before = sim.receivedLines().size();
    app.frmMain().menuDown[0]->trigger();
    QVERIFY(prompter.shown.isEmpty());
    const QStringList second = sim.receivedLines().mid(before);
    QVERIFY(second.contains("IXS X5," + shown[0][2]));
    QVERIFY(!second.contains("IXR X5"));
    AppSettings().setVerifyAfterDownload(true);
}

QTEST_MAIN(TestE2eTransfers)
#include "tst_e2e_transfers.moc"

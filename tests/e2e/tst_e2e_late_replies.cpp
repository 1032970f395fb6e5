// Replies that come after their request gave up, through the real serial port
// against the simulator: a late answer is dropped and recorded as late, and
// never counts for the next request. The program and kx4cli each read
// through one late reply and write through a late one followed by a write
// that is never answered.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "CliProcess.h"
#include "ControllerRegisters.h"
#include "RecordingPrompter.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "base/AppSettings.h"
#include "base/Messages.h"
#include "link/serial/QtSerialPort.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Received lines with a mark, as "late IXR X73,0000000A".
struct MarkedLines : QObject {
    explicit MarkedLines(TrafficTap& tap) {
        connect(&tap, &TrafficTap::recorded, this, [this](const TrafficLine& line) {
            if (line.direction == TrafficDirection::Received && line.mark != TrafficMark::None)
                lines << TrafficMarkName(line.mark) + QLatin1Char(' ') +
                             QString::fromLatin1(line.bytes);
        });
    }
    QStringList lines;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A data file without its first line (which carries the date and time).
QByteArray withoutHeader(const QByteArray& file) {
    return file.mid(file.indexOf('\n') + 1);
}

}  // namespace

class TestE2eLateReplies : public QObject {
    Q_OBJECT
private slots:
    void init() { isolateSettings(); }
    void programReadsThroughALateReply();
    void programReportsAWriteAfterALateOne();
    void cliUploadsThroughALateReply();
    void cliReportsAWriteAfterALateOne();
};

// The start-up upload hears the first answer to X register 73 after it sent
// the command again, and that answer's twin while it reads the next
// registers: the editors hold the controller's values, so downloading them
// changes nothing.
void TestE2eLateReplies::programReadsThroughALateReply() {
    SimProcess sim;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--wire-time", "--fault", "late=120,IXR X73"}));
    AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
    QtSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([] { return QString(); });
    MarkedLines marked(app.host.link.traffic());
    QVERIFY(app.Main());
    QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.shown.join('\n')));
    QCOMPARE(sim.receivedLines().count("IXR X73"), 2);
    QCOMPARE(marked.lines.filter(QRegularExpression("^late ")).size(), 1);
    QVERIFY2(marked.lines.filter(QRegularExpression("^late ")).first().startsWith("late IXR X73,"),
             qPrintable(marked.lines.join('\n')));

    const QStringList controller = ReadEveryRegister(app.host);
    app.frmMain().menuDown[0]->trigger();
    QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.shown.join('\n')));
    QCOMPARE(ReadEveryRegister(app.host), controller);
}

// Program register 0 of X is answered late, after its second attempt went
// out and was answered; register 1 never answers: the download stops there
// and says so.
void TestE2eLateReplies::programReportsAWriteAfterALateOne() {
    SimProcess sim;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--wire-time"}));
    AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
    QtSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([] { return QString(); });
    MarkedLines marked(app.host.link.traffic());
    QVERIFY(app.Main());
    QVERIFY(prompter.shown.isEmpty());
    for (const char* fault :
         {"fault late=150,IXS X0,", "fault silence=IXS X1,", "fault ignore=IXS X1,"})
        sim.command(QString::fromLatin1(fault));
    QTest::qWait(300);  // the simulator reads its console between lines

    prompter.expect();
    app.frmMain().menuDown[0]->trigger();
    QCOMPARE(prompter.shown, QStringList{LoadMessage(kDownloadNoResponse)});
    QCOMPARE(sim.receivedLines().filter(QRegularExpression("^IXS X1,")).size(), 3);
    QVERIFY(sim.receivedLines().filter(QRegularExpression("^IXS X2,")).isEmpty());
    QCOMPARE(marked.lines.filter(QRegularExpression("^late IXS X0,")).size(), 1);
}

// kx4cli: one IXR answered late, the file is what the controller holds.
void TestE2eLateReplies::cliUploadsThroughALateReply() {
    SimProcess sim;
    CliProcess cli;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--wire-time", "--fault", "late=120,IXR X73"}));
    QVERIFY(cli.usePort(sim.ptyPath()));
    const auto late = cli.run({"--quiet", "upload", cli.path("late.kxd")});
    QCOMPARE(late.exitCode, 0);
    QCOMPARE(sim.receivedLines().count("IXR X73"), 2);
    sim.command(QStringLiteral("clear"));
    QTest::qWait(300);
    const auto plain = cli.run({"--quiet", "upload", cli.path("plain.kxd")});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(withoutHeader(readFile(cli.path("late.kxd"))),
             withoutHeader(readFile(cli.path("plain.kxd"))));
}

// kx4cli download --no-verify: a late answer for program register 0 of X,
// none for register 1: the run fails on register 1.
void TestE2eLateReplies::cliReportsAWriteAfterALateOne() {
    SimProcess sim;
    CliProcess cli;
    QVERIFY(sim.start({"--model", "KX4S2AU", "--wire-time"}));
    QVERIFY(cli.usePort(sim.ptyPath()));
    QCOMPARE(cli.run({"--quiet", "upload", cli.path("machine.kxd")}).exitCode, 0);
    for (const char* fault :
         {"fault late=150,IXS X0,", "fault silence=IXS X1,", "fault ignore=IXS X1,"})
        sim.command(QString::fromLatin1(fault));
    QTest::qWait(300);

    const auto run = cli.run({"download", "--no-verify", cli.path("machine.kxd")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.err.contains("Downloaded"), qPrintable(run.err));
    QVERIFY2(run.err.contains(LoadMessage(kDownloadNoResponse)), qPrintable(run.err));
    QVERIFY2(run.err.contains("no answer at X program register 1"), qPrintable(run.err));
    QCOMPARE(sim.receivedLines().filter(QRegularExpression("^IXS X1,")).size(), 3);
    QVERIFY(sim.receivedLines().filter(QRegularExpression("^IXS X2,")).isEmpty());
}

QTEST_MAIN(TestE2eLateReplies)
#include "tst_e2e_late_replies.moc"

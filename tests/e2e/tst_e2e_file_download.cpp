// One table of data files downloaded by both front ends: kx4cli against the
// simulator through the real port, and the desktop program's File > Open on
// a register controller. The same file gives the same writes, the same
// outcome and the same message; a file cut short or holding no section sends
// no write at all. kx4cli reads the same file from a named pipe and from
// standard input, and Ctrl-C ends its wait on a pipe nobody writes.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "CliProcess.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "SimProcess.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "files/ui/DataFiles.h"

using namespace kx4;
using namespace kx4test;

namespace {

const QString kHeader = QStringLiteral("# KX4S2AU-V1.04 Data File   11-Dec-26  09:05");

QStringList axisSection(const QString& axis, const QString& topSpeed) {
    return {QStringLiteral("# %1 axis").arg(axis),
            "# MODE",
            "1/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0",
            "# HOME SEARCH",
            "0/ 0/ 0/ 0/ 1/ 0/ 1/ 0/ 0/ 0/ 0/ 1/ 0/ 0/ 0/ 0",
            "# PARAMETER",
            QStringLiteral("25/ 400/ 400/ 50/ 10/ 100/ 1000/ %1/ 10/ 100/ 1000/ 20/ 1000/ -100/ "
                           "8388607/ -8388608/ 100/ 1000/ 1000")
                .arg(topSpeed),
            ""};
}

const QStringList kProgram = {"# PROGRAM", "00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/ INC/ -500/ 2/ 0/ 0",
                              "01/ X/ TIM/ 1500/ / / / /  Y/ END/ / / / ",
                              "02/ X/ END/ / / / / /  Y/ / / / / "};

QByteArray joined(const QStringList& lines, const QByteArray& end = "\r\n") {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + end;
    return bytes;
}

QByteArray wholeFile() {
    return joined(QStringList{kHeader, "#", "# Contorl Parameter", ""} + axisSection("X", "8000") +
                  axisSection("Y", "4000") + kProgram);
}

// The file up to and including `text`'s first `keep` characters.
QByteArray cutInside(const QByteArray& file, const QByteArray& text, int keep) {
    return file.left(file.indexOf(text) + keep);
}

// The register writes and SET lines of a run, in order.
QStringList writesOf(const QStringList& lines) {
    QStringList writes;
    static const QRegularExpression write(QStringLiteral("^(IXS|IHS|SET) "));
    for (const QString& line : lines)
        if (write.match(line).hasMatch()) writes << line;
    return writes;
}

// Whether the process has the file open.
bool holdsOpen(qint64 pid, const QString& path) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const auto entries = fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fd : entries)
        if (fd.symLinkTarget() == path) return true;
    return false;
}

struct Download {
    int exitCode = -1;  // kx4cli: 0, 1 or 2
    QString message;    // kx4cli: its error line; desktop: the first box
    QStringList writes;
};

// kx4cli on the simulator: the file by name, through a named pipe, or on
// standard input.
enum class Input { File, Pipe, StandardInput };

Download cliDownload(const QByteArray& bytes, Input input) {
    Download result;
    SimProcess sim;
    CliProcess cli;
    if (!sim.start() || !cli.usePort(sim.ptyPath())) return result;
    const QString path = cli.path(input == Input::Pipe ? "data.pipe" : "data.kxd");
    CliProcess::Result run;
    if (input == Input::Pipe) {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return result;
        if (!cli.start({"--quiet", "download", path})) return result;
        QFile pipe(path);  // opens once kx4cli reads it
        if (!pipe.open(QIODevice::WriteOnly)) return result;
        pipe.write(bytes);
        pipe.close();
        run = cli.finish();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return result;
        file.close();
        if (input == Input::StandardInput) cli.setInputFile(path);
        run = cli.run({"--quiet", "download", input == Input::File ? path : QStringLiteral("-")});
    }
    result.exitCode = run.exitCode;
    result.message = run.err.trimmed();
    result.writes = writesOf(sim.receivedLines());
    return result;
}

// The desktop program on a controller holding the factory settings and an
// empty program, File > Open of the file; the read-error question is
// answered "stop".
Download desktopDownload(const QByteArray& bytes) {
    Download result;
    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    controller.replyFor[QStringLiteral("VER")] = QStringLiteral("VER KX4S2AU V1.04 AX:2,1");
    for (const QChar axis : {QChar('X'), QChar('Y')}) {
        controller.setParamBlockDefaults(axis);
        for (int reg = 0; reg < 64; ++reg) controller.setReg(axis, reg, 0xFFFFFFFF);
    }
    Application app{port, prompter};
    app.setStyleChooser([] { return QStringLiteral("KX4S2AU"); });
    if (!app.Main()) return result;
    port.written.clear();
    prompter.shown.clear();
    // The program's name, set by its start-up, is no file name.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString path = dir.filePath("data.kxd");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return result;
    file.close();
    prompter.answers = {Answer::Ok, Answer::Yes};  // the error, then "Do you stop to read file?"
    DataFiles& files = app.fileMenu().dataFiles();
    files.setChooser([path](DataFiles::Mode, const QString&) { return path; });
    files.OpenDataFile();
    result.exitCode = prompter.shown.isEmpty() ? 0 : 2;
    result.message = prompter.shown.value(0);
    result.writes = writesOf(port.written);
    return result;
}

}  // namespace

Q_DECLARE_METATYPE(Input)

class TestE2eFileDownload : public QObject {
    Q_OBJECT
private slots:
    void init() { isolateSettings(); }
    void bothFrontEndsAgree_data();
    void bothFrontEndsAgree();
    void pipeAndStandardInputReadTheFile_data();
    void pipeAndStandardInputReadTheFile();
    void ctrlCEndsTheWaitForAPipe();
};

void TestE2eFileDownload::bothFrontEndsAgree_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // in the desktop's box and kx4cli's line
    QTest::addColumn<int>("writes");       // register writes, SET lines included
    const QByteArray whole = wholeFile();
    const QByteArray xAlone =
        joined(QStringList{kHeader, "#", ""} + axisSection("X", "8000") + kProgram);
    QTest::newRow("whole file") << whole << 0 << QString() << 42 + 2 + 128;
    QTest::newRow("CR line ends") << QByteArray(whole).replace("\r\n", "\r") << 0 << QString()
                                  << 42 + 2 + 128;
    QTest::newRow("LF line ends, no end on the last")
        << QByteArray(whole).replace("\r\n", "\n").chopped(1) << 0 << QString() << 42 + 2 + 128;
    QTest::newRow("X axis alone") << xAlone << 0 << QString() << 21 + 1 + 128;
    const QString nothing =
        QStringLiteral("The file holds no section: there is nothing to download.");
    QTest::newRow("header only") << joined({kHeader}) << 2 << nothing << 0;
    QTest::newRow("junk after the header")
        << joined({kHeader, "hello", "# X", "1/ 2/ 3"}) << 2 << nothing << 0;
    QTest::newRow("cut inside a MODE line") << cutInside(whole, "1/ 0/ 0/ 0/ 0/", 8) << 2
                                            << "Error No: 62  Input past end of file (line 7)" << 0;
    QTest::newRow("cut inside a PARAMETER line")
        << cutInside(whole, "25/ 400/", 12) << 2 << "Error No: 62  Input past end of file (line 11)"
        << 0;
    QTest::newRow("cut inside a program line")
        << cutInside(whole, "01/ X/ TIM", 14) << 2
        << "Error No: 62  Input past end of file (line 23)" << 0;
}

void TestE2eFileDownload::bothFrontEndsAgree() {
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(int, writes);
    const Download cli = cliDownload(file, Input::File);
    const Download desktop = desktopDownload(file);

    QCOMPARE(cli.exitCode, exitCode);
    QCOMPARE(desktop.exitCode, exitCode);
    QCOMPARE(desktop.message, message);
    if (!message.isEmpty()) QVERIFY2(cli.message.endsWith(message), qPrintable(cli.message));
    QCOMPARE(cli.writes.size(), writes);
    QCOMPARE(desktop.writes, cli.writes);
    if (exitCode == 0) {
        QCOMPARE(cli.writes.first(), QStringLiteral("IHS XE4,2001"));
        QVERIFY(cli.writes.contains(QStringLiteral("IXS X79,FFFFFF9C")));  // home offset -100
        QVERIFY(cli.writes.contains(QStringLiteral("IXS X0,010003E8")));   // ABS 1000
    }
    if (QTest::currentDataTag() == QByteArray("X axis alone")) {
        const QRegularExpression yParameter(QStringLiteral("^(IHS Y|IXS Y7[9AB],|SET Y)"));
        QVERIFY(cli.writes.filter(yParameter).isEmpty());
    }
}

void TestE2eFileDownload::pipeAndStandardInputReadTheFile_data() {
    QTest::addColumn<Input>("input");
    QTest::newRow("named pipe") << Input::Pipe;
    QTest::newRow("standard input") << Input::StandardInput;
}

void TestE2eFileDownload::pipeAndStandardInputReadTheFile() {
    QFETCH(Input, input);
    const QByteArray file = QByteArray(wholeFile()).replace("\r\n", "\r");
    const Download fromFile = cliDownload(file, Input::File);
    const Download other = cliDownload(file, input);
    QCOMPARE(other.exitCode, 0);
    QCOMPARE(other.writes.size(), 42 + 2 + 128);
    QCOMPARE(other.writes, fromFile.writes);
}

void TestE2eFileDownload::ctrlCEndsTheWaitForAPipe() {
    SimProcess sim;
    QVERIFY(sim.start());
    CliProcess cli;
    QVERIFY(cli.usePort(sim.ptyPath()));
    const QString path = cli.path("silent.pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(cli.start({"download", path}));
    // It waits once it holds the pipe open.
    QTRY_VERIFY_WITH_TIMEOUT(holdsOpen(cli.processId(), path), 10000);
    cli.interrupt();
    const auto run = cli.finish(10000);
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("interrupted while reading"), qPrintable(run.err));
    QCOMPARE(writesOf(sim.receivedLines()), QStringList());
}

QTEST_MAIN(TestE2eFileDownload)
#include "tst_e2e_file_download.moc"

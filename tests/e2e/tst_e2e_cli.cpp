// kx4cli against the simulator on both models, through the real port: the
// transfers move what the file says, the read-back catches a register that
// ignores writes, a bad file sends nothing, a hang-up and Ctrl-C name the last
// register written, a failed upload leaves the old file, a second instance
// on the port is refused.

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

#include "CliProcess.h"
#include "SimProcess.h"
#include "link/serial/QtSerialPort.h"

using kx4test::CliProcess;
using kx4test::SimProcess;

namespace {

// Every register the transfers touch, read straight from the simulator:
// "X72" -> "00002001".
QMap<QString, QString> readRegisters(const QString& device, bool twoAxis) {
    // The port is opened at a fixed 9600. If opening fails, the map comes back empty, so every
    // lookup in the caller gives an empty string and its comparison fails.
    kx4::QtSerialPort port;
    QMap<QString, QString> registers;
    if (port.open(device, 9600).error != 0) return registers;
    QList<int> numbers;
    // Per axis, this covers program registers 0 to 63 and then 0x72 to 0x7F, 14 more. The name is
    // the axis letter plus the number in upper-case hex, so register 10 becomes "XA" and 0x72
    // becomes "X72".
    for (int r = 0; r < 64; ++r) numbers << r;
    for (int r = 0x72; r <= 0x7F; ++r) numbers << r;
    for (const QString& axis : {QStringLiteral("X"), QStringLiteral("Y")}) {
        if (axis == QLatin1String("Y") && !twoAxis) break;
        for (const int r : numbers) {
            const QString name = axis + QString::number(r, 16).toUpper();
            // One read request at a time. The reply is gathered until it ends in a carriage return
            // or 2 seconds pass. The stored value is the text after the first comma of the trimmed
            // reply, so a register that never answers stores an empty string.
            port.write("IXR " + name.toLatin1() + '\r');
            QByteArray heard;
            (void)QTest::qWaitFor(
                [&] {
                    heard += port.readAll();
                    return heard.endsWith('\r');
                },
                2000);
            registers[name] = QString::fromLatin1(heard).trimmed().section(QLatin1Char(','), 1);
        }
    }
    return registers;
}

// Speed multiplier 25 and limit stop "Slow" on X, home offset -100 on X,
// drive speed 4 of 4000 on Y; a move, a timer and an end in the programs.
QByteArray setupFile(bool twoAxis) {
    // The model name goes into the first header line, and only the two-axis model gets Y columns
    // in its program rows. The parameter sections for both axes are written for either model.
    const QString model = twoAxis ? QStringLiteral("KX4S2AU") : QStringLiteral("KX4S1A");
    QStringList lines{
        QStringLiteral("# %1-V1.04 Data File   11-Dec-26  09:05").arg(model),
        "#",
        "# Contorl Parameter",
        "",
        "# X axis",
        "# MODE",
        "1/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0",
        "# HOME SEARCH",
        "0/ 0/ 0/ 0/ 1/ 0/ 1/ 0/ 0/ 0/ 0/ 1/ 0/ 0/ 0/ 0",
        "# PARAMETER",
        "25/ 400/ 400/ 50/ 10/ 100/ 1000/ 8000/ 10/ 100/ 1000/ 20/ 1000/ -100/ 8388607/ "
        "-8388608/ 100/ 1000/ 1000",
        "",
        "# Y axis",
        "# MODE",
        "0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0",
        "# HOME SEARCH",
        "0/ 0/ 0/ 0/ 1/ 0/ 1/ 0/ 0/ 0/ 0/ 1/ 0/ 0/ 0/ 0",
        "# PARAMETER",
        "10/ 400/ 400/ 50/ 10/ 100/ 1000/ 4000/ 10/ 100/ 1000/ 20/ 1000/ 100/ 8388607/ "
        "-8388608/ 100/ 1000/ 1000",
        "",
        "# PROGRAM",
    };
    if (twoAxis) {
        lines << "00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/ INC/ -500/ 2/ 0/ 0"
              << "01/ X/ TIM/ 1500/ / / / /  Y/ END/ / / / "
              << "02/ X/ END/ / / / / /  Y/ / / / / ";
    } else {
        lines << "00/ X/ ABS/ 1000/ 1/ 0/ 0"
              << "01/ X/ TIM/ 1500/ / / "
              << "02/ X/ END/ / / / ";
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Waits until the simulator has handled every line that reached its port
// before now: a line written on the port now is handled (or logged as heard
// at another rate) after them, wire time included.
bool simulatorCaughtUp(SimProcess& sim) {
    // The log length is noted first, so only a VER line logged after this point counts. The probe
    // goes straight onto the simulator's port, bypassing kx4cli, and is opened unbuffered so it is
    // written at once.
    const int from = int(sim.logLines().size());
    QFile pty(sim.ptyPath());
    if (!pty.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    pty.write("VER\r");
    pty.close();
    return sim.waitForLogLine(QRegularExpression("^[<~] VER"), 5000, from) >= 0;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only lines starting with IXS or IHS count as register writes, kept in the order received. Reads
// and SET lines are left out.
QStringList registerWrites(const SimProcess& sim) {
    QStringList writes;
    for (const QString& line : sim.receivedLines())
        if (line.startsWith(QLatin1String("IXS")) || line.startsWith(QLatin1String("IHS")))
            writes << line;
    return writes;
}

// The program register named by "... last register written: X program register 12".
QString lastProgramWrite(const QString& err) {
    // Turns the decimal register number in the error text into the simulator's hex command prefix:
    // "X program register 12" gives "IXS XC,". The trailing comma stops "IXS X1," from also
    // matching "IXS X12,". Text without the phrase gives an empty string.
    const auto match =
        QRegularExpression(QStringLiteral("last register written: ([XY]) program register (\\d+)"))
            .match(err);
    if (!match.hasMatch()) return {};
    return QStringLiteral("IXS %1%2,")
        .arg(match.captured(1), QString::number(match.captured(2).toInt(), 16).toUpper());
}

// The simulator with its options and kx4cli on its port, with the set-up file
// for the model at hand in the temporary folder as "setup.kxd".
struct Rig {
    SimProcess sim;
    CliProcess cli;
    // The simulator starts first because kx4cli is pointed at its port path. The && chain stops at
    // the first step that fails, so a false return can leave the later steps undone.
    bool start(const QStringList& simArguments, bool twoAxis) {
        return sim.start(simArguments) && cli.usePort(sim.ptyPath()) &&
               writeFile(cli.path("setup.kxd"), setupFile(twoAxis));
    }
};

}  // namespace

class TestE2eCli : public QObject {
    Q_OBJECT
private slots:
    void downloadWritesTheFile_data();
    void downloadWritesTheFile();
    void uploadThenDownloadKeepsRegisters_data();
    void uploadThenDownloadKeepsRegisters();
    void verifyNamesIgnoredRegister_data();
    void verifyNamesIgnoredRegister();
    void badFileSendsNothing_data();
    void badFileSendsNothing();
    void hangUpNamesLastRegisterWritten();
    void ctrlCStopsBetweenRegisters();
    void failedUploadLeavesOldFile();
    void secondInstanceIsRefused();
    void infoAndStatus();
};

// Each row runs a test once per model. The tests pick the two-axis case from the KX4S2 prefix of
// the model name.
void TestE2eCli::downloadWritesTheFile_data() {
    QTest::addColumn<QString>("model");
    QTest::newRow("1-axis") << "KX4S1A";
    QTest::newRow("2-axis") << "KX4S2AU";
}

void TestE2eCli::downloadWritesTheFile() {
    QFETCH(QString, model);
    const bool twoAxis = model.startsWith(QLatin1String("KX4S2"));
    Rig rig;
    QVERIFY(rig.start({"--model", model}, twoAxis));
    SimProcess& sim = rig.sim;
    CliProcess& cli = rig.cli;

    // A plain download must print nothing on stdout and report verification on stderr. The
    // registers are then read back over a fresh port connection, independently of kx4cli's own
    // read-back.
    const auto run = cli.run({"download", cli.path("setup.kxd")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains("verified"), qPrintable(run.err));

    const auto regs = readRegisters(sim.ptyPath(), twoAxis);
    QCOMPARE(regs["X72"], QString("00002001"));  // mode: limit stop Slow, soft limit disabled
    QCOMPARE(regs["X73"], QString("00000019"));  // speed multiplier 25
    QCOMPARE(regs["X79"], QString("FFFFFF9C"));  // home offset -100
    QCOMPARE(regs["X0"], QString("010003E8"));   // ABS 1000
    QCOMPARE(regs["X1"], QString("C80005DC"));   // TIM 1500
    QCOMPARE(regs["X2"], QString("DF000000"));   // END
    QCOMPARE(regs["X3"], QString("FFFFFFFF"));
    const QStringList writes = registerWrites(sim);
    QVERIFY(writes.contains("SET X") || sim.receivedLines().contains("SET X"));
    if (twoAxis) {
        QCOMPARE(regs["Y77"], QString("03E80FA0"));  // drive speed 4 of 4000, home high 1000
        QCOMPARE(regs["Y0"], QString("02FFFE0C"));   // INC -500 at speed 2
        QCOMPARE(regs["Y1"], QString("DF000000"));
        QCOMPARE(regs["Y2"], QString("FFFFFFFF"));
        QVERIFY(sim.receivedLines().contains("SET Y"));
    } else {
        // The one-axis model must see no Y register access of any kind. The pattern matches IXS,
        // IXR, IHS and IHR followed by " Y".
        QVERIFY(!sim.receivedLines().join('\n').contains(QRegularExpression("I[XH][SR] Y")));
    }
}

void TestE2eCli::uploadThenDownloadKeepsRegisters_data() {
    downloadWritesTheFile_data();
}

void TestE2eCli::uploadThenDownloadKeepsRegisters() {
    QFETCH(QString, model);
    const bool twoAxis = model.startsWith(QLatin1String("KX4S2"));
    Rig rig;
    QVERIFY(rig.start({"--model", model}, twoAxis));
    SimProcess& sim = rig.sim;
    CliProcess& cli = rig.cli;
    // The quiet download without read-back only gives the controller known contents. The snapshot
    // taken after it is what the upload-download round trip must reproduce.
    QCOMPARE(cli.run({"--quiet", "download", "--no-verify", cli.path("setup.kxd")}).exitCode, 0);
    const auto before = readRegisters(sim.ptyPath(), twoAxis);

    const auto upload = cli.run({"upload", cli.path("copy.kxd")});
    QCOMPARE(upload.exitCode, 0);
    const QByteArray copy = readFile(cli.path("copy.kxd"));
    QVERIFY(copy.startsWith("# " + model.toLatin1() + "-"));
    // The uploaded file is in kx4cli's own layout, not a copy of setup.kxd. In the two-axis row,
    // the Y column reads "Y/INC/" where the source had "Y/ INC/".
    QVERIFY(copy.contains(twoAxis ? "\r\n00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/INC/ -500/ 2/ 0/ 0\r\n"
                                  : "\r\n00/ X/ ABS/ 1000/ 1/ 0/ 0\r\n"));
    const qsizetype writesBefore = registerWrites(sim).size();

    QCOMPARE(cli.run({"download", cli.path("copy.kxd")}).exitCode, 0);
    // More register writes show that the second download reached the controller. Equal snapshots
    // then show the uploaded file held every register that readRegisters covers.
    QVERIFY(registerWrites(sim).size() > writesBefore);
    QCOMPARE(readRegisters(sim.ptyPath(), twoAxis), before);
}

void TestE2eCli::verifyNamesIgnoredRegister_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    QTest::newRow("1-axis program") << "KX4S1A"
                                    << "ignore=IXS X2,"
                                    << "X program register 2: written DF000000, read FFFFFFFF";
    QTest::newRow("2-axis program") << "KX4S2AU"
                                    << "ignore=IXS Y0,"
                                    << "Y program register 0: written 02FFFE0C, read FFFFFFFF";
    QTest::newRow("2-axis parameter")
        << "KX4S2AU"
        << "ignore=IHS XE6,"
        << "X parameter register E6 (Speed Multiplier): written 0019, read 000A";
}

void TestE2eCli::verifyNamesIgnoredRegister() {
    QFETCH(QString, model);
    QFETCH(QString, fault);
    QFETCH(QString, named);
    Rig rig;
    QVERIFY(rig.start({"--model", model, "--fault", fault}, model.startsWith("KX4S2")));
    CliProcess& cli = rig.cli;

    // The simulator fault drops writes to one register, so only the read-back can notice. The
    // error must be exactly one line naming the axis, the register kind, the register and both
    // values.
    const auto run = cli.run({"--quiet", "download", cli.path("setup.kxd")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "kx4cli: Verify failed: " + named + "\n");

    // Without the read-back the same download passes.
    QCOMPARE(cli.run({"--quiet", "download", "--no-verify", cli.path("setup.kxd")}).exitCode, 0);
}

void TestE2eCli::badFileSendsNothing_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QByteArray mismatch = setupFile(true);
    mismatch.replace("25/ 400/", "2x/ 400/");
    QByteArray range = setupFile(true);
    range.replace("/ -100/", "/ 9000000/");
    QByteArray program = setupFile(true);
    program.replace("TIM/ 1500/", "JMP/ 99/");
    QTest::newRow("not a number") << "KX4S2AU" << mismatch
                                  << "Error No: 13  Type mismatch (line 11)";
    QTest::newRow("no data file") << "KX4S2AU" << QByteArray("hello\r\n") << "File read error.";
    QTest::newRow("missing") << "KX4S2AU" << QByteArray() << "File read error.";
    QTest::newRow("position out of range")
        << "KX4S2AU" << range << "Home Search Offset : Maximum Error";
    QTest::newRow("program row") << "KX4S2AU" << program
                                 << "REG NO:1 X Please input number within the limits.";
    QTest::newRow("other model") << "KX4S1A" << setupFile(true)
                                 << "This data file is not right by style.";
}

void TestE2eCli::badFileSendsNothing() {
    QFETCH(QString, model);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    SimProcess sim;
    QVERIFY(sim.start({"--model", model}));
    CliProcess cli;
    QVERIFY(cli.usePort(sim.ptyPath()));
    // An empty file column means bad.kxd is never created, which is how the "missing" row tests a
    // path that does not exist.
    if (!file.isEmpty()) QVERIFY(writeFile(cli.path("bad.kxd"), file));

    const auto run = cli.run({"download", cli.path("bad.kxd")});
    // File errors must exit with 2, not the 1 of a device or verify failure, and write a single
    // stderr line.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("kx4cli: ") && run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 1);
    // The catch-up probe makes sure any line kx4cli sent has been logged before the test asserts
    // that no register write arrived.
    QVERIFY(simulatorCaughtUp(sim));
    QCOMPARE(registerWrites(sim), QStringList());
}

void TestE2eCli::hangUpNamesLastRegisterWritten() {
    Rig rig;
    QVERIFY(rig.start({"--wire-time"}, true));
    SimProcess& sim = rig.sim;
    CliProcess& cli = rig.cli;
    QVERIFY(cli.start({"--quiet", "download", cli.path("setup.kxd")}));
    // The hang-up is sent once the write to X program register 5 appears in the log, so the
    // download is cut off partway through the X program registers.
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< IXS X5,"), 20000) >= 0);
    sim.command("hangup");

    const auto run = cli.finish();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("kx4cli: Device was removed. (last register written: X program "),
             qPrintable(run.err));
    // The last write the controller answered; one more may have reached it unanswered.
    const QStringList writes = registerWrites(sim);
    const QString named = lastProgramWrite(run.err);
    QVERIFY(!named.isEmpty());
    // Reading the second-to-last write needs at least two logged writes, which the earlier wait
    // for X5 ensures.
    QVERIFY2(writes.last().startsWith(named) || writes.at(writes.size() - 2).startsWith(named),
             qPrintable(writes.join('\n')));
}

void TestE2eCli::ctrlCStopsBetweenRegisters() {
    Rig rig;
    QVERIFY(rig.start({"--wire-time"}, true));
    SimProcess& sim = rig.sim;
    CliProcess& cli = rig.cli;
    QVERIFY(cli.start({"download", cli.path("setup.kxd")}));
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< IXS X3,"), 20000) >= 0);
    // The interrupt comes once the write to X program register 3 is logged. The test expects exit
    // code 130 and an error naming the last register written.
    cli.interrupt();

    const auto run = cli.finish();
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.err.contains("kx4cli: interrupted during the download (last register written: X "
                              "program register "),
             qPrintable(run.err));
    // Nothing was sent after the named register, and its write was answered.
    QVERIFY(simulatorCaughtUp(sim));
    // After catch-up, the last logged write must be the register named in the error, so nothing
    // was sent after it. The final check allows SET Y only if that last write is still an X
    // program write.
    const QStringList writes = registerWrites(sim);
    QVERIFY2(writes.last().startsWith(lastProgramWrite(run.err)), qPrintable(run.err));
    QVERIFY(!sim.receivedLines().contains("SET Y") || writes.last().startsWith("IXS X"));
}

void TestE2eCli::failedUploadLeavesOldFile() {
    SimProcess sim;
    // The simulator never answers reads of Y program register 3, so every upload stops there with
    // no response.
    QVERIFY(sim.start({"--fault", "silence=IXR Y3"}));
    CliProcess cli;
    QVERIFY(cli.usePort(sim.ptyPath()));
    QVERIFY(writeFile(cli.path("old.kxd"), "old contents\r\n"));

    const auto kept = cli.run({"--quiet", "upload", cli.path("old.kxd")});
    QCOMPARE(kept.exitCode, 1);
    QVERIFY2(kept.err.startsWith("kx4cli: Upload was unsuccessful because of no response. Please "
                                 "Put Upload again. (at Y program register 3)\n"),
             qPrintable(kept.err));
    // The old file must match byte for byte, so a failed upload must not truncate or rewrite it.
    // For a path that did not exist, no file may be created.
    QCOMPARE(readFile(cli.path("old.kxd")), QByteArray("old contents\r\n"));

    QCOMPARE(cli.run({"--quiet", "upload", cli.path("new.kxd")}).exitCode, 1);
    QVERIFY(!QFile::exists(cli.path("new.kxd")));
}

void TestE2eCli::secondInstanceIsRefused() {
    SimProcess sim;
    QVERIFY(sim.start());
    CliProcess watcher;
    QVERIFY(watcher.usePort(sim.ptyPath()));
    // The watcher keeps the port open while it polls. Waiting for its first POS request ensures it
    // holds the port before the second instance tries.
    QVERIFY(watcher.start({"status", "--watch", "--json"}));
    QVERIFY(sim.waitForLogLine(QRegularExpression("^< POS"), 10000) >= 0);

    CliProcess second;
    QVERIFY(second.usePort(sim.ptyPath()));
    const auto refused = second.run({"info"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("is in use by another program"), qPrintable(refused.err));
    QCOMPARE(refused.err.count('\n'), 1);

    watcher.interrupt();
    // Interrupting a watch must end it with exit code 0, unlike the 130 of an interrupted
    // download. Its JSON output must start with the X axis.
    const auto watched = watcher.finish();
    QCOMPARE(watched.exitCode, 0);
    QVERIFY(watched.out.startsWith("{\"axes\":[{\"axis\":\"X\""));
}

void TestE2eCli::infoAndStatus() {
    SimProcess sim;
    QVERIFY(sim.start({"--baud", "38400"}));
    CliProcess cli;
    // The simulator runs at 38400 while kx4cli is set up for 19200, so info only succeeds through
    // the rate fall-back. The settings must then hold BPS=38400.
    QVERIFY(cli.usePort(sim.ptyPath(), "19200"));
    // The port given as its device; the rate found by the fall-back is saved.
    const auto info = cli.run({"--port", sim.ptyPath(), "info"});
    QCOMPARE(info.exitCode, 0);
    QCOMPARE(info.out,
             QString("Model:   KX4S2AU\nVersion: KX4S2AU V1.04 AX:2,1\nPort:    COM1 (%1)\n"
                     "Rate:    38400\n")
                 .arg(sim.ptyPath()));
    QVERIFY(cli.settings().contains("BPS=38400"));

    // A Y error injected into the simulator must show in the status table. The table has a header
    // and one row per axis, with X ending in " -" and Y carrying the error text.
    sim.command("error Y 01");
    const auto status = cli.run({"status"});
    QCOMPARE(status.exitCode, 0);
    const QStringList lines = status.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("Axis"));
    QVERIFY(lines[1].startsWith("X ") && lines[1].endsWith(" -"));
    QVERIFY2(lines[2].startsWith("Y ") && lines[2].contains("208 Axis:Y  Software Limit + Error."),
             qPrintable(lines[2]));
}

// The GUI-less main runs the tests on a QCoreApplication, with no display.
QTEST_GUILESS_MAIN(TestE2eCli)
#include "tst_e2e_cli.moc"

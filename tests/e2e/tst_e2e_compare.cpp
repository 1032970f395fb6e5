// kx4cli diff against the simulator through the real port: after a set-up
// file was downloaded and one parameter and one program register were changed
// on the controller, exactly those two lines come out (exit 1); the file
// downloaded again compares equal (exit 0); a refused file and a missing
// controller end with 2 and nothing is read from the registers.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include "CliProcess.h"
#include "SimProcess.h"
#include "link/serial/QtSerialPort.h"

using kx4test::CliProcess;
using kx4test::SimProcess;

namespace {

// Speed multiplier 25 on X; ABS 1000, TIM 1500, END on X; on the 2-axis
// model the Y settings and a move on Y too.
QByteArray setupFile(const QString& model) {
    // The model prefix decides the layout: "KX4S2AU" starts with "KX4S2" and gets Y blocks and Y
    // program columns, while "KX4S1A" gets X only.
    const bool twoAxis = model.startsWith(QLatin1String("KX4S2"));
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
    };
    // The Y block comes only on the 2-axis model, with its own speed multiplier of 10 as the first
    // parameter.
    if (twoAxis)
        lines << ""
              << "# Y axis"
              << "# MODE"
              << "0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0"
              << "# HOME SEARCH"
              << "0/ 0/ 0/ 0/ 1/ 0/ 1/ 0/ 0/ 0/ 0/ 1/ 0/ 0/ 0/ 0"
              << "# PARAMETER"
              << "10/ 400/ 400/ 50/ 10/ 100/ 1000/ 4000/ 10/ 100/ 1000/ 20/ 1000/ 100/ 8388607/ "
                 "-8388608/ 100/ 1000/ 1000";
    lines << ""
          << "# PROGRAM";
    // On the 2-axis model each program row holds the X columns and then the Y columns. Row 01 on
    // X, TIM 1500, is the register that the changed-controller test rewrites.
    if (twoAxis)
        lines << "00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/ INC/ -500/ 2/ 0/ 0"
              << "01/ X/ TIM/ 1500/ / / / /  Y/ END/ / / / "
              << "02/ X/ END/ / / / / /  Y/ / / / / ";
    else
        lines << "00/ X/ ABS/ 1000/ 1/ 0/ 0"
              << "01/ X/ TIM/ 1500/ / / "
              << "02/ X/ END/ / / / ";
    // Each line is converted to Latin-1 and ended with CRLF. The refused-file rows search and
    // replace these exact bytes, such as "/ 8000/" and "TIM/ 1500/".
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Returns true only if the file opens and every byte is written; Truncate replaces anything
// already at the path.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Sends register writes straight to the simulator, as a service visit would.
bool writeRegisters(const QString& device, const QList<QByteArray>& lines) {
    // Opens its own connection at 9600 baud; any open error makes the whole call false before
    // anything is sent.
    kx4::QtSerialPort port;
    if (port.open(device, 9600).error != 0) return false;
    for (const QByteArray& line : lines) {
        // Each write ends with '\r', and the next one is sent only after an answer ending in '\r'
        // has been read. If no answer comes within 2000 ms the call returns false and the
        // remaining lines are not sent.
        port.write(line + '\r');
        QByteArray heard;
        if (!QTest::qWaitFor(
                [&] {
                    heard += port.readAll();
                    return heard.endsWith('\r');
                },
                2000))
            return false;
    }
    return true;
}

// Keeps only the lines the simulator received that begin with IXR or IHR, the register reads. An
// empty list shows that nothing was read from the registers.
QStringList registerReads(const SimProcess& sim) {
    QStringList reads;
    for (const QString& line : sim.receivedLines())
        if (line.startsWith(QLatin1String("IXR")) || line.startsWith(QLatin1String("IHR")))
            reads << line;
    return reads;
}

}  // namespace

class TestE2eCompare : public QObject {
    Q_OBJECT
private slots:
    void changedControllerShowsTwoLines_data();
    void changedControllerShowsTwoLines();
    void refusedFileReadsNothing_data();
    void refusedFileReadsNothing();
    void noControllerIsAnError();
};

// Both models run, so the 1-axis layout without Y is compared too.
void TestE2eCompare::changedControllerShowsTwoLines_data() {
    QTest::addColumn<QString>("model");
    QTest::newRow("2-axis") << "KX4S2AU";
    QTest::newRow("1-axis") << "KX4S1A";
}

void TestE2eCompare::changedControllerShowsTwoLines() {
    QFETCH(QString, model);
    SimProcess sim;
    QVERIFY(sim.start({"--model", model}));
    CliProcess cli;
    QVERIFY(cli.usePort(sim.ptyPath()));
    const QString setup = cli.path("setup.kxd");
    QVERIFY(writeFile(setup, setupFile(model)));
    // The download must succeed first, so that the controller holds exactly the file before the
    // first diff.
    QCOMPARE(cli.run({"--quiet", "download", setup}).exitCode, 0);

    const auto same = cli.run({"--quiet", "diff", setup});
    QCOMPARE(same.err, QString());
    // With no differences, stdout holds this single sentence and the exit code is 0.
    QCOMPARE(same.out, "The file and the controller hold the same settings and programs.\n");
    QCOMPARE(same.exitCode, 0);

    // Speed multiplier 30 (16-bit register E6); X program register 1 TIM 1400.
    QVERIFY(writeRegisters(sim.ptyPath(), {"IHS XE6,001E", "IXS X1,C8000578"}));
    const auto differ = cli.run({"--quiet", "diff", setup});
    QCOMPARE(differ.err, QString());
    // The parameter line comes before the program line, and the values are shown with a thousands
    // separator (1500 as "1,500").
    QCOMPARE(differ.out,
             "X Speed Multiplier: file 25, controller 30\n"
             "X program row 1: file TIM 1,500, controller TIM 1,400\n");
    QCOMPARE(differ.exitCode, 1);

    // JSON output keeps exit code 1 and lists the differences in the same order as the text, so
    // index 1 is the program row.
    const auto json = cli.run({"--quiet", "diff", "--json", setup});
    QCOMPARE(json.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(root["model"].toString(), model);
    QCOMPARE(root["differences"].toArray().size(), 2);
    QCOMPARE(root["differences"][1].toObject(), (QJsonObject{{"kind", "program"},
                                                             {"axis", "X"},
                                                             {"name", "program row 1"},
                                                             {"file", "TIM 1,500"},
                                                             {"controller", "TIM 1,400"}}));

    // Downloading again rewrites both changed registers, so the diff returns to exit 0.
    QCOMPARE(cli.run({"--quiet", "download", setup}).exitCode, 0);
    QCOMPARE(cli.run({"--quiet", "diff", setup}).exitCode, 0);
}

void TestE2eCompare::refusedFileReadsNothing_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QByteArray cut = setupFile("KX4S2AU");
    cut.truncate(cut.indexOf("/ 8000/"));
    QByteArray program = setupFile("KX4S2AU");
    // Replacing TIM 1500 in row 01 with JMP 99 gives a program value outside its limits, reported
    // as register 1 on X.
    program.replace("TIM/ 1500/", "JMP/ 99/");
    QTest::newRow("cut short") << "KX4S2AU" << cut << "line 11";
    QTest::newRow("no data file") << "KX4S2AU" << QByteArray("hello\r\n") << "File read error.";
    QTest::newRow("program row") << "KX4S2AU" << program
                                 << "REG NO:1 X Please input number within the limits.";
    // A 2-axis file against a 1-axis simulator is refused because of its style.
    QTest::newRow("other model") << "KX4S1A" << setupFile("KX4S2AU")
                                 << "This data file is not right by style.";
}

void TestE2eCompare::refusedFileReadsNothing() {
    QFETCH(QString, model);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    SimProcess sim;
    QVERIFY(sim.start({"--model", model}));
    CliProcess cli;
    QVERIFY(cli.usePort(sim.ptyPath()));
    QVERIFY(writeFile(cli.path("bad.kxd"), file));

    const auto run = cli.run({"diff", cli.path("bad.kxd")});
    QCOMPARE(run.exitCode, 2);
    // The error is a single line on stderr with the "kx4cli: " prefix, and nothing is printed on
    // stdout.
    QVERIFY2(run.err.startsWith("kx4cli: ") && run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(run.out, QString());
    // The refusal comes before any register read, so the simulator has received no IXR or IHR
    // line.
    QCOMPARE(registerReads(sim), QStringList());
}

void TestE2eCompare::noControllerIsAnError() {
    CliProcess cli;
    // The port path names a file that does not exist in the tool's folder, so opening fails and
    // diff ends with exit code 2.
    QVERIFY(cli.usePort(cli.path("no-such-port")));
    QVERIFY(writeFile(cli.path("setup.kxd"), setupFile("KX4S2AU")));
    const auto run = cli.run({"--quiet", "diff", cli.path("setup.kxd")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY(run.err.startsWith("kx4cli: "));
}

QTEST_GUILESS_MAIN(TestE2eCompare)
#include "tst_e2e_compare.moc"

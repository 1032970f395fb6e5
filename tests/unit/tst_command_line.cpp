// The command line: what each option gives this run, and that every fault
// ends in one line naming it, the usage, and status 2.

#include <QtTest>

#include "app/CommandLine.h"

using kx4::CommandLineResult;
using kx4::ParseCommandLine;
using Action = kx4::CommandLineResult::Action;

namespace {

// Puts a program path first, where argv[0] would be, so each row lists only the options.
CommandLineResult parse(const QStringList& options) {
    return ParseCommandLine(QStringList{"/usr/bin/kx4host"} + options);
}

// A text counts as the usage when it opens with the usage line and names all six options; the rest
// of its wording is not checked.
bool isUsage(const QString& text) {
    return text.startsWith("Usage: kx4host [options]\n") && text.contains("--port <NAME>") &&
           text.contains("--baud <RATE>") && text.contains("--trace <FILE>") &&
           text.contains("--check-ports") && text.contains("--help") && text.contains("--version");
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void runOptions_data();
    void runOptions();
    void helpAndVersion_data();
    void helpAndVersion();
    void faults_data();
    void faults();
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
};

// Each row gives the arguments and the port, rate, trace file and flag they should yield; an empty
// string means the option was not given.
void TestCommandLine::runOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<bool>("checkPorts");
    QTest::newRow("nothing") << QStringList{} << ""
                             << ""
                             << "" << false;
    QTest::newRow("COM name") << QStringList{"--port", "COM3"} << "COM3"
                              << ""
                              << "" << false;
    // The "=" form works like a separate value, and a COM name in lower case comes back in upper
    // case: "com16" gives "COM16".
    QTest::newRow("COM name in lower case") << QStringList{"--port=com16"} << "COM16"
                                            << ""
                                            << "" << false;
    // A device path comes back exactly as given.
    QTest::newRow("device path") << QStringList{"--port", "/dev/serial/by-id/usb-FTDI_x-if00-port0"}
                                 << "/dev/serial/by-id/usb-FTDI_x-if00-port0"
                                 << ""
                                 << "" << false;
    // 9600 and 115200 are the ends of the rate list named by the fault rows.
    QTest::newRow("every rate, lowest") << QStringList{"--baud", "9600"} << ""
                                        << "9600"
                                        << "" << false;
    QTest::newRow("every rate, highest") << QStringList{"--baud=115200"} << ""
                                         << "115200"
                                         << "" << false;
    QTest::newRow("trace") << QStringList{"--trace", "/tmp/kx4.trace"} << ""
                           << ""
                           << "/tmp/kx4.trace" << false;
    // Options may come in any order, the flag first here, and each lands in its own field.
    QTest::newRow("all together") << QStringList{"--check-ports", "--port",  "COM5", "--baud",
                                                 "38400",         "--trace", "t.txt"}
                                  << "COM5"
                                  << "38400"
                                  << "t.txt" << true;
}

void TestCommandLine::runOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, port);
    QFETCH(QString, baud);
    QFETCH(QString, trace);
    QFETCH(bool, checkPorts);
    const CommandLineResult result = parse(arguments);
    QCOMPARE(result.action, Action::Run);
    // A run carries no text to print.
    QVERIFY(result.text.isEmpty());
    QCOMPARE(result.options.port, port);
    QCOMPARE(result.options.baudRate, baud);
    QCOMPARE(result.options.traceFile, trace);
    QCOMPARE(result.options.checkPorts, checkPorts);
}

void TestCommandLine::helpAndVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    // The action is kept as an int in the table and compared as an int.
    QTest::addColumn<int>("action");
    QTest::newRow("--help") << QStringList{"--help"} << int(Action::ShowHelp);
    QTest::newRow("-h") << QStringList{"-h"} << int(Action::ShowHelp);
    QTest::newRow("--help-all") << QStringList{"--help-all"} << int(Action::ShowHelp);
    // A valid run option does not stop help; a faulty one beside help is a fault instead, as the
    // last fault row shows.
    QTest::newRow("help wins over a run option")
        << QStringList{"--port", "COM2", "--help"} << int(Action::ShowHelp);
    QTest::newRow("--version") << QStringList{"--version"} << int(Action::ShowVersion);
    QTest::newRow("-v") << QStringList{"-v"} << int(Action::ShowVersion);
}

void TestCommandLine::helpAndVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    const CommandLineResult result = parse(arguments);
    QCOMPARE(int(result.action), action);
    // Help and version both end with status 0.
    QCOMPARE(result.exitStatus(), 0);
    if (result.action == Action::ShowHelp)
        QVERIFY2(isUsage(result.text), qPrintable(result.text));
    else
        QVERIFY2(
            QRegularExpression("^kx4host \\d+\\.\\d+\\.\\d+\\n$").match(result.text).hasMatch(),
            qPrintable(result.text));
}

// Each row gives the arguments and the exact first line of the text; the rest must be the usage.
void TestCommandLine::faults_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown option")
        << QStringList{"--speed", "9600"} << "kx4host: Unknown option 'speed'.";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "kx4host: Unknown option 'x'.";
    QTest::newRow("argument without option")
        << QStringList{"COM3"} << "kx4host: Unexpected argument 'COM3'.";
    QTest::newRow("port without value")
        << QStringList{"--port"} << "kx4host: Missing value after '--port'.";
    // "--port=" gives an empty value, which is a bad port rather than a missing value.
    QTest::newRow("port empty") << QStringList{"--port="}
                                << "kx4host: Bad port '': give COM1 to COM16 or a device path.";
    QTest::newRow("port COM0") << QStringList{"--port", "COM0"}
                               << "kx4host: Bad port 'COM0': give COM1 to COM16 or a device path.";
    QTest::newRow("port COM17")
        << QStringList{"--port", "COM17"}
        << "kx4host: Bad port 'COM17': give COM1 to COM16 or a device path.";
    // A leading zero is refused; only COM1 to COM16 written without one pass.
    QTest::newRow("port COM03")
        << QStringList{"--port", "COM03"}
        << "kx4host: Bad port 'COM03': give COM1 to COM16 or a device path.";
    // A device path must be absolute; a bare device name is refused.
    QTest::newRow("port relative path")
        << QStringList{"--port", "ttyUSB0"}
        << "kx4host: Bad port 'ttyUSB0': give COM1 to COM16 or a device path.";
    QTest::newRow("baud without value")
        << QStringList{"--baud"} << "kx4host: Missing value after '--baud'.";
    QTest::newRow("baud not spoken")
        << QStringList{"--baud", "4800"}
        << "kx4host: Bad baud rate '4800': give one of 9600, 19200, 38400, 57600, 115200.";
    QTest::newRow("baud not a number")
        << QStringList{"--baud", "fast"}
        << "kx4host: Bad baud rate 'fast': give one of 9600, 19200, 38400, 57600, 115200.";
    // The rate must be digits alone; a "BPS" suffix is refused.
    QTest::newRow("baud with BPS")
        << QStringList{"--baud", "9600BPS"}
        << "kx4host: Bad baud rate '9600BPS': give one of 9600, 19200, 38400, 57600, 115200.";
    QTest::newRow("trace without value")
        << QStringList{"--trace"} << "kx4host: Missing value after '--trace'.";
    // An empty trace value has its own message, unlike the port's bad-value line.
    QTest::newRow("trace empty") << QStringList{"--trace="}
                                 << "kx4host: Option '--trace' needs a file name.";
    // Giving an option twice is a fault even when both values are valid; the next row shows the
    // same with the "=" form.
    QTest::newRow("port twice") << QStringList{"--port", "COM1", "--port", "COM2"}
                                << "kx4host: Option '--port' is given more than once.";
    QTest::newRow("baud twice") << QStringList{"--baud=9600", "--baud=19200"}
                                << "kx4host: Option '--baud' is given more than once.";
    // A flag takes no value, so "=yes" is a fault.
    QTest::newRow("flag with a value")
        << QStringList{"--check-ports=yes"} << "kx4host: Unexpected value after '--check-ports'.";
    // A fault outranks help: the bogus option is reported even though help was asked for.
    QTest::newRow("fault beside help")
        << QStringList{"--help", "--bogus"} << "kx4host: Unknown option 'bogus'.";
}

void TestCommandLine::faults() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const CommandLineResult result = parse(arguments);
    QCOMPARE(result.action, Action::Fail);
    QCOMPARE(result.exitStatus(), 2);
    // The text is cut at its first line feed; everything after it must be the usage.
    const qsizetype firstEnd = result.text.indexOf('\n');
    QCOMPARE(result.text.left(firstEnd), line);
    QVERIFY2(isUsage(result.text.mid(firstEnd + 1)), qPrintable(result.text));
}

// Each row gives the arguments and what WithoutQtOptions should leave for the program's own
// parser.
void TestCommandLine::qtOptionsAreLeftToQt_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("own");
    // A Qt option that takes a value is removed together with that value.
    QTest::newRow("platform with its value")
        << QStringList{"-platform", "offscreen", "--port", "COM2"} << QStringList{"--port", "COM2"};
    // Qt's options are also recognised with two dashes, values included.
    QTest::newRow("two dashes") << QStringList{"--platform", "xcb", "--display", ":1"}
                                << QStringList{};
    QTest::newRow("X11 display and geometry")
        << QStringList{"-display", ":0", "-geometry", "800x600", "--baud", "9600"}
        << QStringList{"--baud", "9600"};
    // Both "-style=Fusion" and "-style Windows" are removed, as is "-stylesheet=" with its file.
    QTest::newRow("style both ways")
        << QStringList{"-style=Fusion", "-style", "Windows", "-stylesheet=a.qss"} << QStringList{};
    QTest::newRow("flags") << QStringList{"-reverse", "-nograb", "--check-ports", "-widgetcount"}
                           << QStringList{"--check-ports"};
    // The word after a Qt option that takes a value goes with it, even when it looks like one of
    // the program's options.
    QTest::newRow("a value that looks like our option is Qt's")
        << QStringList{"-qwindowtitle", "--help"} << QStringList{};
    // An argument that only begins like a Qt option, here the trace file "-platform.txt", stays in
    // place.
    QTest::newRow("our options untouched")
        << QStringList{"--trace", "-platform.txt", "--port=COM1"}
        << QStringList{"--trace", "-platform.txt", "--port=COM1"};
    // A misspelt Qt option is not Qt's, so it and the word after it stay for the program's parser.
    QTest::newRow("unknown single-dash option stays ours")
        << QStringList{"-platfrom", "x"} << QStringList{"-platfrom", "x"};
}

// The program path goes on both sides, so it must come back first and unchanged.
void TestCommandLine::qtOptionsAreLeftToQt() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, own);
    QCOMPARE(kx4::WithoutQtOptions(QStringList{"/usr/bin/kx4host"} + arguments),
             QStringList{"/usr/bin/kx4host"} + own);
}

// Runs with a core application only; none of these tests opens a window.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"

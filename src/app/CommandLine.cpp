/*
 * Reads the host program's own command line after separating it from Qt's application options.
 * WithoutQtOptions filters the raw argument list, so that Qt's options can stay in argv for
 * QApplication while the rest goes to ParseCommandLine. ParseCommandLine builds a
 * QCommandLineParser with port, baud, trace and check-ports options and turns what it finds into
 * one action (run, help, version or fail) plus the options for this run. The checks run in a fixed
 * order and stop at the first fault. Every failure text names the program and ends with the usage
 * built by usageOf.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <algorithm>
#include <iterator>

#include "base/PortNames.h"
#include "base/ProgramVersion.h"
#include "link/BaudRates.h"
#include "link/ControllerState.h"
#include "link/PortMap.h"

namespace kx4 {

namespace {

constexpr const char* kProgram = "kx4host";

// The parser's usage names the running executable, or a placeholder before
// the application object exists; the usage always names the program.
QString usageOf(const QCommandLineParser& parser) {
    // The parser's first help line is replaced by a fixed one, and the text from the first newline
    // on is kept, so the usage never depends on the executable's name.
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: %1 [options]").arg(QLatin1String(kProgram)) +
           text.mid(firstLineEnd);
}

// "COM3" (any case) as "COM3"; a device path as it stands; empty when neither.
QString portName(const QString& text) {
    // Anything else is upper-cased before the lookup, so "com3" gives "COM3"; a PortNumber of 0
    // gives the empty text that ParseCommandLine reports as a bad port.
    if (text.startsWith(QLatin1Char('/'))) return text;
    const int number = PortNumber(text.toUpper());
    return number ? PortName(number) : QString();
}

// Qt's application options (QGuiApplication, QApplication and the X11
// platform) without their dash: with a value after them, with a value after
// "=", and alone.
constexpr const char* kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "visual",
    "style",           "stylesheet"};
// These names count only in the "name=value" form; "style" and "stylesheet" are in the value list
// too, so "-style fusion" and "-style=fusion" are both dropped.
constexpr const char* kQtJoinedOptions[] = {"style", "stylesheet", "qmljsdebugger", "dialogs",
                                            "fontengine"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

template <std::size_t N>
bool listed(const char* const (&names)[N], const QString& name) {
    // The comparison is exact and case-sensitive, so "-Platform" is not taken for Qt's option and
    // stays in the list.
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char* n) { return name == QLatin1String(n); });
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Argument 0 is the program name and is always kept, as is every argument that does not
        // start with a dash.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            own << argument;
            continue;
        }
        // One or two leading dashes are stripped, so "-reverse" and "--reverse" give the same
        // name.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString joinedName = name.section(QLatin1Char('='), 0, 0);
        // Flags match the whole name, and joined options match the part before '='; for example
        // "--style=fusion" gives name "style=fusion" and joinedName "style", and is dropped as one
        // argument.
        if (listed(kQtFlags, name) ||
            (name.contains(QLatin1Char('=')) && listed(kQtJoinedOptions, joinedName)))
            continue;
        if (listed(kQtValueOptions, name)) {
            // Skipping the next argument drops the option's value with it; when the option is the
            // last argument, the loop simply ends.
            ++i;  // its value
            continue;
        }
        // Unknown options are kept here, so that ParseCommandLine can reject them with its usage
        // text.
        own << argument;
    }
    return own;
}

CommandLineResult ParseCommandLine(const QStringList& arguments) {
    const QStringList rates = BaudRateNames();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Host program for the KX4S1A/S2AU motion controllers. Port and rate given here are "
        "for this run; like a choice in the menus they are saved only after a successful "
        "connection. Qt's own options (-platform, -display, -style, ...) go to Qt."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Serial port for this run: COM1 to COM16, or a device path."),
        QStringLiteral("NAME"));
    const QCommandLineOption baud(
        QStringLiteral("baud"),
        QStringLiteral("Baud rate for this run: %1.").arg(rates.join(QStringLiteral(", "))),
        QStringLiteral("RATE"));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Write every line sent and received to FILE, from the start on."),
        QStringLiteral("FILE"));
    const QCommandLineOption checkPorts(
        QStringLiteral("check-ports"),
        QStringLiteral("Report on the serial ports and exit: 0 when the configured port looks "
                       "usable, 1 otherwise."));
    parser.addOptions({port, baud, trace, checkPorts});

    CommandLineResult result;
    // Fills in Fail with "kx4host: <why>" on its own line followed by the usage, and returns a
    // copy of the result, so each check can end the parse in one statement.
    const auto fail = [&](const QString& why) {
        result.action = CommandLineResult::Action::Fail;
        result.text =
            QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), why) + usageOf(parser);
        return result;
    };

    // parse fails on an unknown option or an option that lacks its value; errorText gives the
    // parser's own wording.
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    // The parser would otherwise accept a repeated option and keep every value, so "--port COM1
    // --port COM2" is refused here rather than silently taking one of them.
    for (const QCommandLineOption& option : {port, baud, trace}) {
        if (parser.values(option).size() > 1)
            return fail(QStringLiteral("Option '--%1' is given more than once.")
                            .arg(option.names().constFirst()));
    }
    // Qt adds --help-all beside --help; the program has no other options to show.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLineResult::Action::ShowHelp;
        result.text = usageOf(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLineResult::Action::ShowVersion;
        result.text = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), ProgramVersion());
        return result;
    }

    // Port, rate and trace are checked only after help and version, so a bad value next to --help
    // still shows the help.
    if (parser.isSet(port)) {
        result.options.port = portName(parser.value(port));
        if (result.options.port.isEmpty())
            return fail(QStringLiteral("Bad port '%1': give COM1 to COM16 or a device path.")
                            .arg(parser.value(port)));
    }
    if (parser.isSet(baud)) {
        result.options.baudRate = parser.value(baud);
        // The rate must equal one of BaudRateNames() exactly as text; for example, "9600" passes
        // and "9600 " fails.
        if (!rates.contains(result.options.baudRate))
            return fail(QStringLiteral("Bad baud rate '%1': give one of %2.")
                            .arg(result.options.baudRate, rates.join(QStringLiteral(", "))));
    }
    if (parser.isSet(trace)) {
        result.options.traceFile = parser.value(trace);
        // "--trace=" gives an empty value, which would otherwise pass as set.
        if (result.options.traceFile.isEmpty())
            return fail(QStringLiteral("Option '--trace' needs a file name."));
    }
    result.options.checkPorts = parser.isSet(checkPorts);
    return result;
}

}  // namespace kx4

/*
 * Turns the command line into a CliParse. Options are gathered in one pass in any order, and the
 * leftover words give the command and its file. Each command then checks that only its own options
 * and argument count were given. Faults give a Fail parse whose text holds the message and the
 * usage, and --help stops at once with the usage. Nothing here opens a port or a file.
 */
#include "CliOptions.h"
#include "link/BaudRates.h"

namespace kx4cli {

namespace {

// Every fault text starts with the program name and ends with the full usage, so the caller only
// has to print it.
CliParse fail(const QString& fault) {
    CliParse parse;
    parse.action = CliParse::Action::Fail;
    parse.text = QStringLiteral("kx4cli: ") + fault + QStringLiteral("\n") + CliUsage();
    return parse;
}

}  // namespace

QString CliUsage() {
    return QStringLiteral(
        "Usage: kx4cli [--port NAME] [--baud RATE] [--quiet] COMMAND [ARGS]\n"
        "Commands:\n"
        "  info                             model, version, port and rate\n"
        "  status [--watch] [--json]        positions, speeds, registers, errors and lamps\n"
        "  upload FILE.kxd                  parameters and programs into a data file\n"
        "  download FILE.kxd [--no-verify]  a data file to the controller, read back\n"
        "                                   (a file, a named pipe, or - for standard input)\n"
        "  diff FILE.kxd [--json]           what differs between a data file and the controller\n"
        "                                   (exit 0 the same, 1 they differ, 2 an error)\n"
        "  check-ports                      the connection check\n"
        "Options:\n"
        "  --port NAME   COM1 to COM16 or a device path (default: the saved port)\n"
        "  --baud RATE   9600, 19200, 38400, 57600 or 115200 (default: the saved rate)\n"
        "  --quiet       no progress on standard error\n"
        "Exit status: 0 done, 1 the controller or the link failed, 2 usage or file,\n"
        "130 interrupted.\n");
}

CliParse ParseCliArguments(const QStringList& arguments) {
    CliParse parse;
    CliOptions& o = parse.options;
    QStringList words;
    // Index 0 is the program name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments[i];
        // Takes the next argument as the option's value by advancing i, so the loop does not read
        // it again; at the end of the list it returns false and leaves the target unchanged.
        const auto value = [&](QString* into) {
            if (i + 1 >= arguments.size()) return false;
            *into = arguments[++i];
            return true;
        };
        // Help returns at once, so later arguments go unchecked; a fault earlier in the list has
        // already been returned instead.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parse.action = CliParse::Action::ShowHelp;
            parse.text = CliUsage();
            return parse;
        }
        if (arg == QLatin1String("--port")) {
            // An empty value such as --port "" counts as missing.
            if (!value(&o.port) || o.port.isEmpty())
                return fail(QStringLiteral("--port needs a name"));
        } else if (arg == QLatin1String("--baud")) {
            if (!value(&o.baudRate)) return fail(QStringLiteral("--baud needs a rate"));
            // The rate is checked as text here, before the command is known.
            if (!kx4::IsBaudRate(o.baudRate))
                return fail(QStringLiteral("unknown rate \"%1\"").arg(o.baudRate));
        } else if (arg == QLatin1String("--quiet") || arg == QLatin1String("-q")) {
            o.quiet = true;
        } else if (arg == QLatin1String("--watch")) {
            o.watch = true;
        } else if (arg == QLatin1String("--json")) {
            o.json = true;
        } else if (arg == QLatin1String("--no-verify")) {
            o.verify = false;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return fail(QStringLiteral("unknown option \"%1\"").arg(arg));
        } else {
            words << arg;
        }
    }
    if (words.isEmpty()) return fail(QStringLiteral("no command"));
    const QString command = words.takeFirst();
    // --watch and --json are gathered for every command and only judged below, command by command.
    const auto noWatchOptions = [&] { return !o.watch && !o.json; };
    if (command == QLatin1String("info") || command == QLatin1String("check-ports")) {
        o.command = command == QLatin1String("info") ? Command::Info : Command::CheckPorts;
        // !o.verify means --no-verify was given; info and check-ports refuse it, any extra word,
        // and --watch or --json.
        if (!words.isEmpty() || !noWatchOptions() || !o.verify)
            return fail(QStringLiteral("%1 takes no arguments").arg(command));
    } else if (command == QLatin1String("status")) {
        o.command = Command::Status;
        if (!words.isEmpty() || !o.verify)
            return fail(QStringLiteral("status takes only --watch and --json"));
    } else if (command == QLatin1String("upload") || command == QLatin1String("download")) {
        const bool upload = command == QLatin1String("upload");
        o.command = upload ? Command::Upload : Command::Download;
        if (words.size() != 1) return fail(QStringLiteral("%1 needs one FILE.kxd").arg(command));
        // download accepts --no-verify and upload does not; neither takes --watch or --json, so
        // "upload a.kxd --json" fails with "unknown option for upload".
        if (!noWatchOptions() || (upload && !o.verify))
            return fail(QStringLiteral("unknown option for %1").arg(command));
        o.file = words.first();
    } else if (command == QLatin1String("diff")) {
        o.command = Command::Diff;
        if (words.size() != 1) return fail(QStringLiteral("diff needs one FILE.kxd"));
        // diff allows --json but refuses --watch and --no-verify.
        if (o.watch || !o.verify) return fail(QStringLiteral("diff takes only --json"));
        o.file = words.first();
    } else {
        return fail(QStringLiteral("unknown command \"%1\"").arg(command));
    }
    // The action is left at its default, Run.
    return parse;
}

}  // namespace kx4cli

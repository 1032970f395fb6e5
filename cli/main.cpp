// kx4cli: the controller from a terminal and from scripts. No windows, no
// dialogs: the same link, transactions, encoders and data-file code as
// kx4host on the core library alone.
#include <QCoreApplication>
#include <cstdio>

#include "CliOptions.h"
#include "CliSession.h"
#include "StatusCommand.h"
#include "TransferCommands.h"
#include "app/PortCheck.h"
#include "base/ProgramVersion.h"

namespace {

using namespace kx4cli;

// Returns the status that open filled in when the session cannot be opened; otherwise prints what
// the opened session's state holds, with the device the session used beside the port name.
int runInfo(CliSession& session) {
    int status = kSuccess;
    if (!session.open(&status)) return status;
    const kx4::ControllerState& st = session.host().state;
    std::printf("Model:   %s\nVersion: %s\nPort:    %s (%s)\nRate:    %s\n",
                qPrintable(st.ModelName()), qPrintable(st.VersionText()), qPrintable(st.PortName()),
                qPrintable(session.device()), qPrintable(st.BaudRate()));
    return kSuccess;
}

// Runs without a CliSession, so the controller is never opened; any nonzero report status becomes
// kControllerFailed.
int runCheckPorts(const CliOptions& options) {
    const kx4::AppSettings settings;
    const kx4::ConnectionReport report = kx4::CheckThisMachine(settings, options.port);
    for (const QString& line : kx4::ReportLines(report)) std::printf("%s\n", qPrintable(line));
    return report.exitStatus() == 0 ? kSuccess : kControllerFailed;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kx4cli"));
    QCoreApplication::setApplicationVersion(kx4::ProgramVersion());
    // Parsing comes first: help text goes to stdout with kSuccess, a parse failure goes to stderr
    // with kUsageOrFile.
    const CliParse parse = ParseCliArguments(QCoreApplication::arguments());
    if (parse.action == CliParse::Action::ShowHelp) {
        std::printf("%s", qPrintable(parse.text));
        return kSuccess;
    }
    if (parse.action == CliParse::Action::Fail) {
        std::fprintf(stderr, "%s", qPrintable(parse.text));
        return kUsageOrFile;
    }
    const CliOptions& options = parse.options;
    // Handled before the session is built, so checking ports needs no connection; the CheckPorts
    // case in the switch below only keeps the switch complete.
    if (options.command == Command::CheckPorts) return runCheckPorts(options);

    CliSession session(options);
    switch (options.command) {
        case Command::Info:
            return runInfo(session);
        case Command::Status:
            return RunStatus(session, options);
        case Command::Upload:
            return RunUpload(session, options);
        case Command::Download:
            return RunDownload(session, options);
        case Command::Diff:
            return RunDiff(session, options);
        case Command::CheckPorts:
            break;
    }
    return kSuccess;
}

#pragma once

#include <QString>
#include <QStringList>

namespace kx4 {

// What the command line asks of this run. Empty texts keep the saved settings.
struct CommandLineOptions {
    QString port;       // "COM3", or a device path such as /dev/ttyUSB0
    QString baudRate;   // one of the rates the program speaks
    QString traceFile;  // where to write the traffic record
    bool checkPorts = false;
};

struct CommandLineResult {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    CommandLineOptions options;
    // ShowHelp: the usage; ShowVersion: the version line; Fail: one line naming
    // the fault, then the usage. Printed as it stands.
    QString text;

    // ShowHelp and ShowVersion end the run with 0 (standard output), Fail with 2
    // (standard error); Run goes on.
    int exitStatus() const { return action == Action::Fail ? 2 : 0; }
};

// The arguments without Qt's own options (-platform NAME, -display NAME,
// -style=NAME, -reverse, ... with one dash or two), which stay in argv for
// QApplication to take. An option that Qt takes with a value takes the next
// argument along.
QStringList WithoutQtOptions(const QStringList& arguments);

// Reads the program's arguments (the program name first). Needs no
// application object and no display, so main can act on it before any window.
CommandLineResult ParseCommandLine(const QStringList& arguments);

}  // namespace kx4

#pragma once

#include <QString>
#include <QStringList>

namespace kx4cli {

// What kx4cli ends with.
enum ExitStatus {
    kSuccess = 0,
    kControllerFailed = 1,  // no answer, unanswered register, verify mismatch, hang-up
    kUsageOrFile = 2,       // bad arguments, a bad or unreadable file; nothing was sent
    kInterrupted = 130,     // Ctrl-C
};

enum class Command { Info, Status, Upload, Download, Diff, CheckPorts };

struct CliOptions {
    QString port;      // "COM3" or a device path; empty: the saved port
    QString baudRate;  // empty: the saved rate
    bool quiet = false;
    Command command = Command::Info;
    QString file;        // upload, download, diff
    bool watch = false;  // status
    bool json = false;   // status, diff
    bool verify = true;  // download
};

struct CliParse {
    enum class Action { Run, ShowHelp, Fail };
    Action action = Action::Run;
    CliOptions options;
    QString text;  // ShowHelp: the usage; Fail: the fault and the usage
};

QString CliUsage();

// Reads the arguments, the program name first.
CliParse ParseCliArguments(const QStringList& arguments);

}  // namespace kx4cli

// kx4host as the end-to-end tests and the benchmarks run it, unattended: the
// same libraries and command line as the program, with every message box
// answered by its default button and logged to the file named by --msgbox-log.
// The installed program always asks.
//
//   kx4host-unattended --msgbox-log FILE [kx4host options] [Qt options]
#include <QApplication>
#include <cstdio>

#include "LoggingPrompter.h"
#include "app/CommandLine.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "files/ui/RunWindows.h"
#include "link/serial/QtSerialPort.h"
#include "link/traffic/TraceWriter.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const qsizetype option = arguments.indexOf(QStringLiteral("--msgbox-log"));
    if (option < 0 || option + 1 >= arguments.size()) {
        std::fputs("usage: kx4host-unattended --msgbox-log FILE\n", stderr);
        return 2;
    }
    const QString logFile = arguments.at(option + 1);
    arguments.remove(option, 2);
    const kx4::CommandLineResult command = kx4::ParseCommandLine(kx4::WithoutQtOptions(arguments));
    if (command.action != kx4::CommandLineResult::Action::Run) {
        std::fputs(command.text.toLocal8Bit().constData(), stderr);
        return command.exitStatus();
    }
    kx4::TraceWriter trace;
    QString traceError;
    if (!command.options.traceFile.isEmpty() && !trace.open(command.options.traceFile, &traceError))
        return 2;

    QApplication qapp(argc, argv);
    kx4::QtSerialPort port;
    kx4test::LoggingPrompter prompter(logFile);
    kx4::Application app(port, prompter);
    QObject::connect(&app.host.link.traffic(), &kx4::TrafficTap::recorded, &trace,
                     &kx4::TraceWriter::write);
    app.setRunOptions(command.options);
    // The program check's report goes to the log like every message box
    // (its default there cancels the download) instead of a modal window.
    app.fileMenu().runWindows().setProgramCheckWindow({});
    if (!app.Main()) return 0;
    return qapp.exec();
}

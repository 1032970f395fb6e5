#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/PortCheck.h"
#include "app/ui/Application.h"
#include "app/ui/MessageBox.h"
#include "base/AppSettings.h"
#include "link/serial/QtSerialPort.h"
#include "link/traffic/TraceWriter.h"
#include "operation/ui/FrmMain.h"

namespace {

void print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// --check-ports: the report on standard output, without a display.
int checkPorts(const kx4::CommandLineOptions& options) {
    const kx4::ConnectionReport report = kx4::CheckThisMachine(kx4::AppSettings(), options.port);
    print(kx4::ReportLines(report).join(QLatin1Char('\n')) + QLatin1Char('\n'), stdout);
    return report.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before QApplication, so that help, version,
    // faults and the port check need no display. Qt's own options (-platform,
    // -display, ...) are left in argv for QApplication.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const kx4::CommandLineResult command = kx4::ParseCommandLine(kx4::WithoutQtOptions(arguments));
    switch (command.action) {
        case kx4::CommandLineResult::Action::Fail:
            print(command.text, stderr);
            return command.exitStatus();
        case kx4::CommandLineResult::Action::ShowHelp:
        case kx4::CommandLineResult::Action::ShowVersion:
            print(command.text, stdout);
            return command.exitStatus();
        case kx4::CommandLineResult::Action::Run:
            break;
    }
    if (command.options.checkPorts) return checkPorts(command.options);

    kx4::TraceWriter trace;
    QString traceError;
    if (!command.options.traceFile.isEmpty() &&
        !trace.open(command.options.traceFile, &traceError)) {
        print(QStringLiteral("kx4host: Cannot write the trace %1\n").arg(traceError), stderr);
        return 2;
    }

    QApplication qapp(argc, argv);
    kx4::QtSerialPort port;
    kx4::MessageBox messageBox;
    kx4::Application app(port, messageBox);
    messageBox.setParentWindow(&app.frmMain());
    // The trace hears the wire from the first line of the start-up on.
    QObject::connect(&app.host.link.traffic(), &kx4::TrafficTap::recorded, &trace,
                     &kx4::TraceWriter::write);
    app.setRunOptions(command.options);
    if (!app.Main()) return 0;
    return qapp.exec();
}

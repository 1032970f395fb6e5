// kx4host as the end-to-end tests and the benchmarks run it, unattended: the
// same libraries as the program, with every message box answered by its
// default button and logged to the file named by --msgbox-log. The installed
// program always asks.
//
//   kx4host-unattended --msgbox-log FILE [Qt options]
#include <QApplication>
#include <cstdio>

#include "LoggingPrompter.h"
#include "app/ui/Application.h"
#include "link/serial/QtSerialPort.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--msgbox-log"));
    if (option < 0 || option + 1 >= arguments.size()) {
        std::fputs("usage: kx4host-unattended --msgbox-log FILE\n", stderr);
        return 2;
    }
    kx4::QtSerialPort port;
    kx4test::LoggingPrompter prompter(arguments.at(option + 1));
    kx4::Application app(port, prompter);
    if (!app.Main()) return 0;
    return qapp.exec();
}

// kx4sim: a simulated motion controller on a pseudo-terminal, for trying
// and testing the host without hardware.

#include <QCoreApplication>
#include <cstdio>

#include "SignalWatcher.h"
#include "SimApp.h"
#include "SimOptions.h"
#include "StdinReader.h"

// Returns 2 for a bad command line, 1 when the simulator cannot start, and otherwise the event
// loop's result after a stop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kx4sim"));

    kx4sim::SimOptions options;
    QString error;
    if (!kx4sim::SimOptions::parse(QCoreApplication::arguments(), &options, &error)) {
        std::fprintf(stderr, "kx4sim: %s\n", qPrintable(error));
        return 2;
    }

    // The watcher is made before the simulator starts, so the stop signals are already blocked
    // when the port and link come into being.
    kx4sim::SignalWatcher stopSignals(&app);
    kx4sim::SimApp sim(options, &app);
    kx4sim::StdinReader console(&app);
    QObject::connect(&stopSignals, &kx4sim::SignalWatcher::stopRequested, &sim,
                     &kx4sim::SimApp::stop);
    QObject::connect(&console, &kx4sim::StdinReader::lineRead, &sim, &kx4sim::SimApp::onConsole);
    // Queued so that quit runs after stop has returned and the link is gone, not from inside stop.
    QObject::connect(&sim, &kx4sim::SimApp::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "kx4sim: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}

/*
 * Turns the command line into SimOptions with QCommandLineParser. Stray positional arguments,
 * unknown models, unsupported rates, malformed fault specs and bad --power-on-run values are
 * refused with a message in error. Each check returns at the first mistake, so out may be partly
 * filled when parse returns false.
 */
#include "SimOptions.h"

#include <QCommandLineParser>

#include "FaultPlan.h"

namespace kx4sim {

bool SimOptions::parse(const QStringList& arguments, SimOptions* out, QString* error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated motion controller on a pseudo-terminal. The first line of output is "
        "the device to open as the serial port; commands on standard input inject faults "
        "(see sim/README.md)."));
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("KX4S1A, KX4S1AU or KX4S2AU (default)."),
                                   QStringLiteral("name"), QStringLiteral("KX4S2AU"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Line rate at start (default 9600)."),
                                  QStringLiteral("rate"), QStringLiteral("9600"));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Also make a symbolic link to the device here."),
                                  QStringLiteral("path"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Log every line received and sent."),
                                 QStringLiteral("file"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Inject a fault from the start (repeatable)."),
                                   QStringLiteral("spec"));
    const QCommandLineOption wire(QStringLiteral("wire-time"),
                                  QStringLiteral("Take ten bit-times per character."));
    const QCommandLineOption run(QStringLiteral("power-on-run"),
                                 QStringLiteral("Start a program or home search by itself."),
                                 QStringLiteral("prog|home"));
    parser.addOptions({model, baud, link, log, fault, wire, run});
    // process handles --help and unknown options itself by exiting, so only the checks below
    // report through error.
    parser.process(arguments);
    // Any positional argument is refused, and only the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments()[0]);
        return false;
    }

    const auto m = modelFromName(parser.value(model));
    if (!m) {
        *error = QStringLiteral("unknown model %1").arg(parser.value(model));
        return false;
    }
    out->model = *m;
    // A non-numeric rate converts to 0 and then goes through the same isSupportedBaud check as any
    // other value.
    out->baud = parser.value(baud).toInt();
    if (!isSupportedBaud(out->baud)) {
        *error = QStringLiteral("unsupported rate %1").arg(parser.value(baud));
        return false;
    }
    out->link = parser.value(link);
    out->logFile = parser.value(log);
    // values returns every --fault occurrence in order, which is what makes the option repeatable.
    out->faults = parser.values(fault);
    // The specs are tried on a throwaway plan only to report mistakes before the port opens;
    // SimApp adds them again to its own plan.
    FaultPlan check;
    for (const QString& spec : out->faults) {
        if (!check.add(spec, error)) return false;
    }
    out->wireTime = parser.isSet(wire);
    // Without the option the value is empty, and powerOnRun keeps its default of None.
    const QString r = parser.value(run);
    if (r == QLatin1String("prog")) {
        out->powerOnRun = SimController::PowerOnRun::Program;
    } else if (r == QLatin1String("home")) {
        out->powerOnRun = SimController::PowerOnRun::Home;
    } else if (!r.isEmpty()) {
        *error = QStringLiteral("--power-on-run takes prog or home");
        return false;
    }
    return true;
}

}  // namespace kx4sim

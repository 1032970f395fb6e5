/*
 * Runs the simulator. A pseudo-terminal feeds lines through SerialWire to onLine. onLine brings
 * the controller up to the current time, drops lines sent at the wrong rate, lets the fault plan
 * veto register writes and shape the reply, and hands the pieces back to the wire. A 10 ms timer
 * advances motion between lines. Console commands add faults, change inputs or the rate, hang up
 * or stop. The optional symbolic link is removed on hang-up, stop and destruction.
 */
#include "SimApp.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "ConsoleCommand.h"
#include "PtyPort.h"
#include "SerialWire.h"

namespace kx4sim {

namespace {

// Motion and programs advance in steps of this many milliseconds.
constexpr int TickMs = 10;

}  // namespace

SimApp::SimApp(const SimOptions& options, QObject* parent)
    : QObject(parent),
      options_(options),
      controller_(options.model, options.baud),
      log_(&clock_),
      port_(new PtyPort(this)),
      wire_(new SerialWire(port_, &clock_, this)),
      tick_(new QTimer(this)) {
    // The log and the wire were handed this clock before it started, so starting it here gives all
    // three the same zero.
    clock_.start();
    tick_->setInterval(TickMs);
    connect(tick_, &QTimer::timeout, this, &SimApp::advanceClock);
    connect(wire_, &SerialWire::lineReceived, this, &SimApp::onLine);
    connect(wire_, &SerialWire::lineSent, this,
            [this](const QByteArray& line) { log_.write('>', QString::fromLatin1(line)); });
}

SimApp::~SimApp() {
    removeLink();
}

bool SimApp::start(QString* error) {
    if (!options_.logFile.isEmpty() && !log_.open(options_.logFile, error)) return false;
    if (!port_->open(options_.baud, error)) return false;
    const QString path = port_->slavePath();
    if (!options_.link.isEmpty()) {
        const QFileInfo existing(options_.link);
        // A symbolic link left from an earlier run is replaced; any other file at that path stays,
        // and QFile::link then fails.
        if (existing.isSymLink()) QFile::remove(options_.link);
        if (!QFile::link(path, options_.link)) {
            *error = QStringLiteral("cannot make the link %1").arg(options_.link);
            return false;
        }
        linkMade_ = true;
    }
    // The path is flushed at once so that a script reading the first line can open the device
    // without waiting on buffered output.
    std::fputs(qPrintable(path + QLatin1Char('\n')), stdout);
    std::fflush(stdout);

    // The specs were already checked while parsing options, so the results are not tested again
    // here.
    for (const QString& spec : options_.faults) faults_.add(spec);
    wire_->setWireTiming(options_.wireTime);
    wire_->setBaud(options_.baud);
    log_.write('#', QStringLiteral("%1 on %2 at %3 baud")
                        .arg(modelName(options_.model), path)
                        .arg(options_.baud));
    controller_.startPowerOnRun(options_.powerOnRun);
    tick_->start();
    return true;
}

void SimApp::advanceClock() {
    // Only the milliseconds since the last advance are passed on, so the timer and onLine never
    // count the same time twice. For example, elapsed 1234 after 1230 advances 4 ms.
    const qint64 now = clock_.elapsed();
    controller_.advance(now - advancedMs_);
    advancedMs_ = now;
}

void SimApp::onLine(const QByteArray& line) {
    // Brings motion up to the moment the line arrived, so the reply reflects current positions.
    advanceClock();
    const QString text = QString::fromLatin1(line);
    // A host at another rate would only produce noise on a real line.
    const int rate = port_->lineRate();
    if (rate != controller_.baud()) {
        log_.write('~', QStringLiteral("%1 @%2").arg(text).arg(rate));
        return;
    }
    log_.write('<', text);
    const bool ignored = faults_.ignoresWrite(text);
    if (ignored) log_.write('#', QStringLiteral("write ignored: %1 (fault)").arg(text));
    const auto reply = controller_.handle(
        text, ignored ? SimController::Writes::Ignore : SimController::Writes::Store);
    // The command may have changed the controller's rate; options and wire follow before the reply
    // is queued, so its timing uses the new rate.
    if (controller_.baud() != options_.baud) setBaud(controller_.baud());
    if (!reply) return;
    const auto pieces = faults_.plan(text, *reply);
    // An empty plan means a silence or nth fault suppressed the reply.
    if (pieces.empty()) {
        log_.write('#', QStringLiteral("no reply to %1 (fault)").arg(text));
        return;
    }
    wire_->send(pieces);
}

void SimApp::setBaud(int baud) {
    options_.baud = baud;
    controller_.setBaud(baud);
    wire_->setBaud(baud);
    log_.write('#', QStringLiteral("rate %1").arg(baud));
}

void SimApp::onConsole(const QString& line) {
    const ConsoleCommand c = ConsoleCommand::parse(line);
    using Kind = ConsoleCommand::Kind;
    QString error;
    // A bad fault spec is reported on stderr and is neither logged nor passed to the controller.
    if (c.kind == Kind::Invalid || (c.kind == Kind::Fault && !faults_.add(c.text, &error))) {
        std::fprintf(stderr, "kx4sim: %s\n", qPrintable(c.kind == Kind::Invalid ? c.text : error));
        return;
    }
    log_.write('#', line);
    if (c.kind == Kind::Clear) faults_.clear();
    if (c.kind == Kind::HangUp) hangUp();
    if (c.kind == Kind::Quit) stop();
    if (controller_.apply(c) && controller_.baud() != options_.baud) setBaud(controller_.baud());
}

// The name goes before the device, as with an unplugged adapter, so that
// whoever sees the hang-up finds the name already gone.
void SimApp::hangUp() {
    removeLink();
    port_->hangUp();
}

void SimApp::stop() {
    log_.write('#', QStringLiteral("stop"));
    removeLink();
    emit finished();
}

void SimApp::removeLink() {
    // linkMade_ limits removal to once, although hang-up, stop and the destructor all call this.
    if (linkMade_) QFile::remove(options_.link);
    linkMade_ = false;
}

}  // namespace kx4sim

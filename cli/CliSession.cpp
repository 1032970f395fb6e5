/*
 * Connects one command-line run to the controller. The constructor joins the host core to the real
 * serial port, the text prompter and the parameter store, and turns a port hang-up into closing
 * the link. open runs choosePort, which takes the port name and baud rate from the options or the
 * saved settings, then connectController, which probes the port. Each failure prints one line and
 * maps to its exit status. The removed_ flag, set on hang-up, lets connectController and the
 * commands report a removed device instead of the probe's own messages.
 */
#include "CliSession.h"

#include <cstdio>

#include "app/RunPort.h"
#include "base/Messages.h"
#include "base/PortNames.h"
#include "link/BaudRates.h"
#include "link/PortMap.h"

namespace kx4cli {

void PrintError(const QString& text) {
    std::fprintf(stderr, "kx4cli: %s\n", qPrintable(text));
    std::fflush(stderr);
}

CliSession::CliSession(const CliOptions& options, QObject* parent)
    : QObject(parent), options_(options), host_(port_, prompter_, parameters_) {
    // A hang-up ends the run at once: the link is gone, and a transfer stops
    // on it.
    connect(&host_.link, &kx4::Link::portHungUp, this, [this] {
        removed_ = true;
        host_.link.CloseLink();
    });
    // No box can be shown here, so settings that cannot be saved are reported as an error line.
    host_.settings.setWriteFailureHandler(
        [](const QString& fileName) { PrintError(kx4::AppSettings::WriteFailureText(fileName)); });
}

bool CliSession::choosePort(QString* error) {
    // A device path names its port, or stands in for the saved one for this
    // run only, as on the desktop program's command line.
    QString name = options_.port.isEmpty() ? host_.settings.portName()
                                           : kx4::RunPortName(options_.port, host_.settings);
    // With neither an option nor a saved port, the first port is used; a name that PortNumber maps
    // to 0 is refused.
    if (name.isEmpty()) name = kx4::PortName(1);
    if (!kx4::PortNumber(name)) {
        *error = QStringLiteral("\"%1\" is no port COM1 to COM16 and no device path").arg(name);
        return false;
    }
    QString rate = options_.baudRate.isEmpty() ? host_.settings.baudRate() : options_.baudRate;
    // An unknown rate is no error: the first listed rate is used instead.
    if (!kx4::IsBaudRate(rate)) rate = kx4::BaudRateNames().constFirst();
    host_.link.setPortName(name);
    host_.link.setBaudRate(rate);
    return true;
}

bool CliSession::open(int* status) {
    QString error;
    if (!choosePort(&error)) {
        PrintError(error);
        *status = kUsageOrFile;
        return false;
    }
    if (!connectController(&error)) {
        PrintError(error);
        *status = kControllerFailed;
        return false;
    }
    // The probe has succeeded by now, yet a Ctrl-C that came during it still ends the run before
    // anything else is sent.
    if (interrupt_.isInterrupted()) {
        PrintError(QStringLiteral("interrupted; nothing was sent but the probe"));
        *status = kInterrupted;
        return false;
    }
    return true;
}

QString CliSession::device() const {
    return kx4::PortMap::device(kx4::PortNumber(host_.state.PortName()), host_.settings);
}

bool CliSession::connectController(QString* error) {
    const kx4::ConnectOutcome outcome = host_.link.ConnectController();
    if (outcome.connected) return true;
    QStringList why;
    for (const kx4::LinkMessage& message : outcome.messages) why << message.text;
    // The probe can report the same text more than once, so duplicates are dropped to keep the
    // line short.
    why.removeDuplicates();
    *error = why.join(QStringLiteral(" - "));
    // A hang-up during the probe replaces the gathered messages, so the cause reads as removal.
    if (removed_) *error = kx4::LoadMessage(kx4::kDeviceRemoved);
    return false;
}

}  // namespace kx4cli

#include "CliSession.h"

#include <QFileInfo>
#include <cstdio>

#include "base/Messages.h"
#include "link/PortMap.h"

namespace kx4cli {

namespace {

constexpr int kDeviceRemoved = 118;

QString canonical(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real;
}

}  // namespace

void PrintError(const QString& text) {
    std::fprintf(stderr, "kx4cli: %s\n", qPrintable(text));
    std::fflush(stderr);
}

CliSession::CliSession(const CliOptions& options, QObject* parent)
    : QObject(parent), options_(options), host_(port_, prompter_) {
    // A hang-up ends the run at once; the link is gone.
    connect(&host_.link, &kx4::Link::portRemoved, this, [this] {
        removed_ = true;
        host_.state.TransferCancel = true;
        host_.link.CloseLink();
    });
}

bool CliSession::choosePort(QString* error) {
    kx4::ControllerState& st = host_.state;
    const QString saved = host_.settings.portName();
    QString name = options_.port.isEmpty() ? saved : options_.port;
    if (name.isEmpty()) name = QStringLiteral("COM1");
    if (!name.startsWith(QLatin1String("COM"))) {
        // A device path: the port whose device it is.
        QString found;
        for (int n = 1; n <= kx4::PortMap::kPortCount && found.isEmpty(); ++n)
            if (canonical(kx4::PortMap::device(n, host_.settings)) == canonical(name))
                found = QStringLiteral("COM%1").arg(n);
        if (found.isEmpty()) {
            *error = QStringLiteral(
                         "%1 is the device of no port COM1 to COM16; point one at it in %2, "
                         "section [Ports] (for example COM3=%1)")
                         .arg(name, host_.settings.fileName());
            return false;
        }
        name = found;
    }
    bool ok = false;
    const int number = name.mid(3).toInt(&ok);
    if (!ok || number < 1 || number > kx4::PortMap::kPortCount) {
        *error = QStringLiteral("\"%1\" is no port COM1 to COM16").arg(name);
        return false;
    }
    st.PortName = name;
    st.BaudRate = options_.baudRate.isEmpty() ? host_.settings.baudRate() : options_.baudRate;
    if (!st.BaudRates.contains(st.BaudRate)) st.BaudRate = QStringLiteral("9600");
    return true;
}

QString CliSession::device() const {
    return kx4::PortMap::device(host_.state.PortName.mid(3).toInt(), host_.settings);
}

bool CliSession::connectController(QString* error) {
    prompter_.texts.clear();
    if (host_.link.ConnectController()) return true;
    QStringList why = prompter_.texts;
    why.removeDuplicates();
    *error = why.join(QStringLiteral(" - "));
    if (removed_) *error = kx4::LoadMessage(kDeviceRemoved);
    return false;
}

}  // namespace kx4cli

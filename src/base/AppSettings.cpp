/*
 * Reads and writes the per-user settings through a new QSettings in native format for each call,
 * so no settings object is shared between calls. Every write syncs at once and checks the status.
 * The first failure of the run is passed to the write-failure handler and flagged; later failures
 * are not reported again. The typed accessors map to fixed section and key names. portDevice
 * prefers a device set for this run over the stored one.
 */
#include "base/AppSettings.h"
#include "base/PortNames.h"

#include <QSettings>

namespace kx4 {

namespace {

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, AppSettings::kOrganisation);
}

const QString kSection1 = QStringLiteral("Section1");
const QString kPortKey = QStringLiteral("PORT");
const QString kRateKey = QStringLiteral("BPS");
const QString kDataDirKey = QStringLiteral("DefDataDir");
const QString kJoystickKey = QStringLiteral("JOYStick");
const QString kPorts = QStringLiteral("Ports");
const QString kOptions = QStringLiteral("Options");
const QString kVerifyKey = QStringLiteral("VerifyAfterDownload");

// QSettings nests groups with "/": section "KX4S2\MainData" and key "X" become "KX4S2/MainData/X".
QString path(const QString& section, const QString& key) {
    QString group = section;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group + QLatin1Char('/') + key;
}

}  // namespace

QString AppSettings::value(const QString& section, const QString& key) const {
    return store().value(path(section, key)).toString();
}

void AppSettings::setValue(const QString& section, const QString& key, const QString& value) {
    QSettings s = store();
    s.setValue(path(section, key), value);
    // The status shows a write error only after sync, so it is read afterwards.
    s.sync();
    checkWritten(s.status(), s.fileName());
}

void AppSettings::checkWritten(int status, const QString& fileName) {
    // Later failures return early because writeFailed_ stays true. With no handler set, the flag
    // is still raised.
    if (status == QSettings::NoError || writeFailed_) return;
    writeFailed_ = true;
    if (writeFailureHandler_) writeFailureHandler_(fileName);
}

QString AppSettings::WriteFailureText(const QString& fileName) {
    return QStringLiteral(
               "The settings cannot be saved to %1: the port, rate and panel "
               "settings of this run will be lost. Make the file and its folder "
               "writable.")
        .arg(fileName);
}

bool AppSettings::contains(const QString& section, const QString& key) const {
    return store().contains(path(section, key));
}

void AppSettings::sync() {
    QSettings s = store();
    s.sync();
    checkWritten(s.status(), s.fileName());
}

QString AppSettings::fileName() const {
    return store().fileName();
}

QString AppSettings::portName() const {
    return value(kSection1, kPortKey);
}

void AppSettings::setPortName(const QString& name) {
    setValue(kSection1, kPortKey, name);
}

QString AppSettings::baudRate() const {
    return value(kSection1, kRateKey);
}

void AppSettings::setBaudRate(const QString& rate) {
    setValue(kSection1, kRateKey, rate);
}

QString AppSettings::dataDir() const {
    return value(kSection1, kDataDirKey);
}

void AppSettings::setDataDir(const QString& folder) {
    setValue(kSection1, kDataDirKey, folder);
}

QString AppSettings::joyLayout() const {
    return value(kSection1, kJoystickKey);
}

void AppSettings::setJoyLayout(const QString& layout) {
    setValue(kSection1, kJoystickKey, layout);
}

QString AppSettings::portDevice(int portNumber) const {
    const QString forThisRun = runDevices_.value(portNumber);
    // An empty device given for this run counts as unset and falls back to the stored entry.
    if (!forThisRun.isEmpty()) return forThisRun;
    // Stored under [Ports] by the port's name from PortName.
    return value(kPorts, PortName(portNumber));
}

void AppSettings::setPortDeviceForThisRun(int portNumber, const QString& device) {
    runDevices_.insert(portNumber, device);
}

bool AppSettings::verifyAfterDownload() const {
    // Anything but "0", the empty value of an unset key included, counts as on.
    return value(kOptions, kVerifyKey) != QLatin1String("0");
}

void AppSettings::setVerifyAfterDownload(bool on) {
    setValue(kOptions, kVerifyKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kx4

#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace kx4 {

// The per-user settings store: string values by section and key, kept in
// $XDG_CONFIG_HOME/ZEMO-KX4S2A.conf. A section name with a backslash
// ("KX4S2\MainData") is a sub-section. The program's own keys have typed
// accessors here, so that each section and key name is written once.
class AppSettings {
public:
    static constexpr const char* kOrganisation = "ZEMO-KX4S2A";

    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    void sync();
    QString fileName() const;

    // Told once, with the settings file, when a value could not be written (a
    // read-only file, a folder where the file should be): what this run sets
    // is then lost, and the caller says so.
    void setWriteFailureHandler(std::function<void(const QString& fileName)> handler) {
        writeFailureHandler_ = std::move(handler);
    }
    bool writeFailed() const { return writeFailed_; }
    // What the programs say then.
    static QString WriteFailureText(const QString& fileName);

    // [Section1]: the port and rate of the last connection ("COM1", "9600"),
    // the default data folder and the joystick layout ("X+-"). Empty when unset.
    QString portName() const;
    void setPortName(const QString& name);
    QString baudRate() const;
    void setBaudRate(const QString& rate);
    QString dataDir() const;
    void setDataDir(const QString& folder);
    QString joyLayout() const;
    void setJoyLayout(const QString& layout);

    // [Options]: whether a download run reads every written register back and
    // compares it (on unless turned off).
    bool verifyAfterDownload() const;
    void setVerifyAfterDownload(bool on);

    // [Ports]: the device a port name points to ("COM3"), empty when not given.
    QString portDevice(int portNumber) const;
    // Points a port at a device for this run only (a device named on the
    // command line); it wins over [Ports] and is never written.
    void setPortDeviceForThisRun(int portNumber, const QString& device);

private:
    void checkWritten(int status, const QString& fileName);

    QHash<int, QString> runDevices_;
    std::function<void(const QString&)> writeFailureHandler_;
    bool writeFailed_ = false;
};

}  // namespace kx4

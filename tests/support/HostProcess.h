#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kx4test {

// Runs the program for an end-to-end test, as kx4host-unattended from the
// build folder: offscreen, with its settings and runtime folders in a
// temporary folder, and with message boxes answered by their default button
// and recorded one line each instead of shown.
class HostProcess {
public:
    HostProcess();
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Writes `settings` as the host's settings file, e.g.
    // "[Section1]\nPORT=COM1\nBPS=19200\n[Ports]\nCOM1=/dev/pts/3\n", and starts it.
    bool start(const QString& settings, const QStringList& arguments = {});

    QString settingsPath() const;
    QString settings() const;  // the settings file as it is now
    // Waits until the settings file holds `text`; false after timeoutMs.
    bool waitForSettings(const QString& text, int timeoutMs) const;
    QStringList messageBoxes() const;  // the text of each box shown so far

    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // True when the host ended within timeoutMs.
    bool waitForExit(int timeoutMs);
    void stop();

private:
    QTemporaryDir dir_;
    QProcess process_;
};

}  // namespace kx4test

/*
 * Runs the kx4cli executable from the build folder as a child process, with XDG_CONFIG_HOME set to
 * a private temporary folder, so the settings file that usePort writes and settings reads is the
 * one the program loads. The display variables are removed from its environment. A run either goes
 * straight through run, or through start, an optional interrupt, then finish. finish collects the
 * exit code and both output streams, and the destructor kills a process that is still running.
 */
#include "CliProcess.h"

#include <signal.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "TestEnv.h"

namespace kx4test {

CliProcess::CliProcess() : dir_(QDir::tempPath() + QStringLiteral("/kx4cli-XXXXXX")) {
    process_.setProgram(buildDir() + QStringLiteral("/kx4cli"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, the child starts with no display
    // named in its environment.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process_.setProcessEnvironment(env);
}

CliProcess::~CliProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool CliProcess::usePort(const QString& device, const QString& rate) {
    QFile file(dir_.filePath(QStringLiteral("ZEMO-KX4S2A.conf")));
    // Truncate replaces any settings written earlier in the same folder.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    // arg(rate, device) fills %1 with the rate and %2 with the device path.
    file.write(QStringLiteral("[Section1]\nPORT=COM1\nBPS=%1\n[Ports]\nCOM1=%2\n")
                   .arg(rate, device)
                   .toUtf8());
    return true;
}

QString CliProcess::settings() const {
    QFile file(dir_.filePath(QStringLiteral("ZEMO-KX4S2A.conf")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

CliProcess::Result CliProcess::run(const QStringList& arguments, int timeoutMs) {
    // If the process fails to start, the default Result comes back: exit code -1 and empty output.
    if (!start(arguments)) return {};
    return finish(timeoutMs);
}

bool CliProcess::start(const QStringList& arguments) {
    process_.setArguments(arguments);
    process_.start();
    return process_.waitForStarted(5000);
}

void CliProcess::interrupt() {
    // The POSIX kill call sends SIGINT to the child's process id, and only while the child is
    // running.
    if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), SIGINT);
}

CliProcess::Result CliProcess::finish(int timeoutMs) {
    Result result;
    // On a timeout the child is killed and exitCode stays -1. A crash (not NormalExit) also leaves
    // -1. In every case both output streams are read afterwards.
    if (!process_.waitForFinished(timeoutMs)) {
        process_.kill();
        process_.waitForFinished(3000);
    } else if (process_.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process_.exitCode();
    }
    result.out = QString::fromUtf8(process_.readAllStandardOutput());
    result.err = QString::fromUtf8(process_.readAllStandardError());
    return result;
}

}  // namespace kx4test

/*
 * Runs kx4host-unattended as a child process on the offscreen platform, with its config and
 * runtime folders in a temporary folder. Before the start it writes the given settings file and
 * passes --msgbox-log, so message boxes are written to a log file instead. Tests then read the
 * settings back, poll them for text, read the logged boxes, and wait for or force the exit.
 * Destruction stops a process that is still running.
 */
#include "HostProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include "TestEnv.h"

namespace kx4test {

namespace {

constexpr int StopWaitMs = 3000;
constexpr int PollMs = 20;

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

}  // namespace

HostProcess::HostProcess() : dir_(QDir::tempPath() + QStringLiteral("/kx4host-XXXXXX")) {
    process_.setProgram(buildDir() + QStringLiteral("/kx4host-unattended"));
    // ForwardedChannels sends the child's output straight to the test's own output instead of
    // capturing it.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

HostProcess::~HostProcess() {
    stop();
}

QString HostProcess::settingsPath() const {
    return dir_.filePath(QStringLiteral("ZEMO-KX4S2A.conf"));
}

bool HostProcess::start(const QString& settings, const QStringList& arguments) {
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    file.write(settings.toUtf8());
    file.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    process_.setProcessEnvironment(env);
    process_.setArguments(
        QStringList{QStringLiteral("--msgbox-log"), dir_.filePath(QStringLiteral("msgbox.log"))} +
        arguments);
    process_.start();
    return process_.waitForStarted(StopWaitMs);
}

QString HostProcess::settings() const {
    return readAll(settingsPath());
}

bool HostProcess::waitForSettings(const QString& text, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    // The settings file is re-read every 20 ms, and qWait keeps processing events between reads.
    // The result is false once the timeout has passed without the text appearing.
    while (!settings().contains(text)) {
        if (clock.elapsed() >= timeoutMs) return false;
        QTest::qWait(PollMs);
    }
    return true;
}

QStringList HostProcess::messageBoxes() const {
    return readAll(dir_.filePath(QStringLiteral("msgbox.log")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool HostProcess::waitForExit(int timeoutMs) {
    // A process that is not running counts as already exited.
    return !isRunning() || process_.waitForFinished(timeoutMs);
}

void HostProcess::stop() {
    if (!isRunning()) return;
    // terminate asks the process to exit, kill follows if it is still running after 3 s, and the
    // final wait collects the killed process.
    process_.terminate();
    if (!process_.waitForFinished(StopWaitMs)) process_.kill();
    process_.waitForFinished(StopWaitMs);
}

}  // namespace kx4test

#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kx4test {

// Runs the controller simulator kx4sim from the build folder for an
// end-to-end test, with its traffic log in a temporary folder. Log lines
// are handled without their time stamp: "< VER", "> VER ...", "~ VER @19200",
// "# rate 38400" (see sim/README.md for the marks).
class SimProcess {
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts kx4sim with extra arguments (e.g. {"--baud", "38400"}) and waits
    // for the device path on its first output line.
    bool start(const QStringList& arguments = {}, int timeoutMs = 5000);
    QString ptyPath() const { return ptyPath_; }
    QString logPath() const;
    QString linkPath() const;  // a name in this run's folder, for --link

    // A console command on the simulator's standard input ("fault silence=POS").
    void command(const QString& line);

    QStringList logLines() const;
    QStringList receivedLines() const;  // command lines the simulator handled
    QStringList ignoredLines() const;   // lines at a foreign rate, with "@rate"
    QStringList sentLines() const;      // reply lines written
    // Index in logLines() of the first line at or after `from` that matches,
    // waiting for it up to timeoutMs; -1 when none came.
    int waitForLogLine(const QRegularExpression& pattern, int timeoutMs, int from = 0);

    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    void stop();

private:
    QStringList linesMarked(QChar mark) const;

    QTemporaryDir dir_;
    QProcess process_;
    QString ptyPath_;
};

}  // namespace kx4test

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kx4test {

// Runs kx4cli from the build folder with its settings in a temporary folder
// that names the simulator's pseudo-terminal as COM1.
class CliProcess {
public:
    CliProcess();
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Writes the settings: PORT=COM1 at `rate`, COM1 pointing at `device`.
    bool usePort(const QString& device, const QString& rate = QStringLiteral("9600"));
    QString settings() const;
    // A path in the temporary folder.
    QString path(const QString& name) const { return dir_.filePath(name); }

    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs to the end (killed after timeoutMs, exit code -1).
    Result run(const QStringList& arguments, int timeoutMs = 60000);

    // Standard input from a file for the runs that follow.
    void setInputFile(const QString& path) { process_.setStandardInputFile(path); }
    qint64 processId() const { return process_.processId(); }

    // For a run that is stopped from outside: start, interrupt, finish.
    bool start(const QStringList& arguments);
    void interrupt();  // SIGINT, as Ctrl-C
    Result finish(int timeoutMs = 30000);

private:
    QTemporaryDir dir_;
    QProcess process_;
};

}  // namespace kx4test

/*
 * Starts the simulator with its traffic log in a temporary folder and reads the pseudo-terminal
 * path from its first output line. Every log query reopens and rereads the whole file and drops
 * the time stamps, so it reflects the file at that moment. The marked views keep only lines whose
 * first character is the mark. waitForLogLine polls the log every 10 ms while the event loop runs,
 * and stop asks the simulator to quit before terminating and then killing it.
 */
#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "TestEnv.h"

namespace kx4test {

namespace {

constexpr int PollMs = 10;
constexpr int QuitWaitMs = 2000;

// "12.345 < VER" -> "< VER"
QString withoutTimeStamp(const QString& line) {
    // Section 1 to the end keeps everything after the first space, so spaces inside the rest
    // survive.
    return line.section(QLatin1Char(' '), 1);
}

}  // namespace

// An explicit template: the default one uses the application name, which
// need not be a valid file name.
SimProcess::SimProcess() : dir_(QDir::tempPath() + QStringLiteral("/kx4sim-XXXXXX")) {
    process_.setProgram(buildDir() + QStringLiteral("/kx4sim"));
    // Standard error passes straight to the test's own, leaving standard output to carry only what
    // start reads.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimProcess::~SimProcess() {
    stop();
}

QString SimProcess::logPath() const {
    return dir_.filePath(QStringLiteral("kx4sim.log"));
}

QString SimProcess::linkPath() const {
    return dir_.filePath(QStringLiteral("ttyKX"));
}

bool SimProcess::start(const QStringList& arguments, int timeoutMs) {
    process_.setArguments(QStringList{QStringLiteral("--log"), logPath()} + arguments);
    process_.start();
    if (!process_.waitForStarted(timeoutMs)) return false;
    QElapsedTimer clock;
    clock.start();
    // Polls in 10 ms steps until a whole line is ready; a simulator that exits first fails the
    // start at once.
    while (!process_.canReadLine() && clock.elapsed() < timeoutMs) {
        if (!process_.waitForReadyRead(PollMs) && !isRunning()) return false;
    }
    ptyPath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    // After a timeout readLine may give a partial or empty text, which fails this check.
    return ptyPath_.startsWith(QLatin1String("/dev/"));
}

void SimProcess::command(const QString& line) {
    process_.write((line + QLatin1Char('\n')).toUtf8());
    // Waits for the bytes to go out, because stop sends "quit" and then waits only for the process
    // to end.
    process_.waitForBytesWritten(QuitWaitMs);
}

QStringList SimProcess::logLines() const {
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList lines;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines are dropped, so the indices from waitForLogLine count non-blank lines only.
        if (!line.isEmpty()) lines << withoutTimeStamp(line);
    }
    return lines;
}

QStringList SimProcess::linesMarked(QChar mark) const {
    QStringList texts;
    for (const QString& line : logLines()) {
        // A mark and one space come first: "< VER" gives "VER".
        if (line.size() >= 2 && line[0] == mark) texts << line.mid(2);
    }
    return texts;
}

QStringList SimProcess::receivedLines() const {
    return linesMarked(QLatin1Char('<'));
}

QStringList SimProcess::ignoredLines() const {
    return linesMarked(QLatin1Char('~'));
}

QStringList SimProcess::sentLines() const {
    return linesMarked(QLatin1Char('>'));
}

int SimProcess::waitForLogLine(const QRegularExpression& pattern, int timeoutMs, int from) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QStringList lines = logLines();
        // A negative from is taken as 0; each pass searches the freshly reread log.
        for (int i = std::max(0, from); i < lines.size(); ++i) {
            if (pattern.match(lines[i]).hasMatch()) return i;
        }
        if (clock.elapsed() >= timeoutMs) return -1;
        QTest::qWait(PollMs);
    }
}

// Sends "quit", then terminates, then kills, each step given up to 2 s.
void SimProcess::stop() {
    if (!isRunning()) return;
    command(QStringLiteral("quit"));
    if (process_.waitForFinished(QuitWaitMs)) return;
    process_.terminate();
    if (!process_.waitForFinished(QuitWaitMs)) process_.kill();
    process_.waitForFinished(QuitWaitMs);
}

}  // namespace kx4test

// Parameter upload and download of both axes, then the upload and download
// runs of everything (parameters and programs of both axes, as the File menu
// and the start-up run them), against the simulator on a pseudo-terminal,
// through the real serial port, timed against the wire limit: every
// character of every command and reply at ten bit-times. The host's share is
// the time from a reply's last character to the next command.
//
//   bench_params [--sim PATH] [--rounds N] [RATE...]     (default 9600 115200)
//
// The simulator runs with --wire-time, so its replies take the time the line
// would take; what the host adds on top shows as the ratio to the limit.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <functional>

#include "base/CancelToken.h"
#include "base/Prompter.h"
#include "files/DownloadRun.h"
#include "files/TransferEngine.h"
#include "files/UploadRun.h"
#include "link/Host.h"
#include "link/serial/QtSerialPort.h"
#include "parameters/ParameterTransfer.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"
#include "program/ProgramTable.h"

using namespace kx4;

namespace {

// The real port, counting the characters both ways.
class CountingPort : public SerialPort {
public:
    CountingPort() {
        connect(&port_, &SerialPort::readyRead, this, &SerialPort::readyRead);
        connect(&port_, &SerialPort::hungUp, this, &SerialPort::hungUp);
    }
    OpenResult open(const QString& device, int baudRate) override {
        return port_.open(device, baudRate);
    }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    void write(const QByteArray& bytes) override {
        characters += bytes.size();
        if (replyEnded_) turnaroundNs += clock_.nsecsElapsed() - replyEndNs_;
        replyEnded_ = false;
        port_.write(bytes);
    }
    QByteArray readAll() override {
        const QByteArray bytes = port_.readAll();
        characters += bytes.size();
        if (bytes.endsWith('\r')) {
            replyEnded_ = true;
            replyEndNs_ = clock_.nsecsElapsed();
        }
        return bytes;
    }
    void discardBuffers() override { port_.discardBuffers(); }
    void drain() override { port_.drain(); }
    std::optional<LineCounters> lineCounters() const override { return port_.lineCounters(); }

    void restart() {
        characters = 0;
        turnaroundNs = 0;
        replyEnded_ = false;
        clock_.start();
    }

    qint64 characters = 0;
    // Time from a reply's last character to the next command: the host's share.
    qint64 turnaroundNs = 0;

private:
    QtSerialPort port_;
    QElapsedTimer clock_;
    bool replyEnded_ = false;
    qint64 replyEndNs_ = 0;
};

// Message boxes go to the console; every box takes its default answer.
class ConsolePrompter : public Prompter {
public:
    Answer show(const Prompt& prompt) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(prompt.text));
        ++shown;
        return prompt.defaultAnswer;
    }
    int shown = 0;
};

// A run without windows: no progress window, no questions.
class QuietRunWindows : public TransferRunWindows {
public:
    std::unique_ptr<RunProgress> createProgress(CancelToken&) override { return nullptr; }
    QObject* activeWindow() override { return nullptr; }
    bool continueAfterProgramCheck(const QString&) override { return true; }
    bool continueAfterBadData(const ImageRegister&) override { return true; }
    void tell(const QString& text, PromptIcon) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void showProgramFromStart() override {}
    void showVerifyMismatches(const QList<ImageMismatch>&) override {}
};

struct Figures {
    double seconds = 0;
    double limit = 0;
    double turnaround = 0;
};

bool startSim(QProcess& sim, const QString& program, int rate, QString* pty) {
    sim.setProgram(program);
    sim.setArguments({"--model", "KX4S2AU", "--baud", QString::number(rate), "--wire-time"});
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    if (!sim.waitForStarted(5000)) return false;
    QElapsedTimer clock;
    clock.start();
    while (!sim.canReadLine() && clock.elapsed() < 5000) sim.waitForReadyRead(50);
    *pty = QString::fromLocal8Bit(sim.readLine()).trimmed();
    return pty->startsWith(QLatin1String("/dev/"));
}

// The engine's progress, unseen.
class QuietObserver : public TransferObserver {
public:
    void stageStarted(const TransferStage&) override {}
    void registerStarted(const ImageRegister&) override {}
    bool continueAfterBadData(const ImageRegister&) override { return true; }
};

// One upload and one download of the parameters of both axes (the download
// with "SET X" and "SET Y", as every download sends them); false when a
// transfer failed.
bool runRound(Host& host, FrmParameter& editor, CountingPort& port, int rate, Figures* up,
              Figures* down) {
    QuietObserver quiet;
    const CancelToken cancel;
    TransferEngine engine(host, quiet, cancel);
    UploadedData data;
    QElapsedTimer clock;

    port.restart();
    clock.start();
    if (!engine.Upload({true, true}, {}, data).ok()) return false;
    for (const int axis : {X, Y}) editor.store().takeUpload(axis, data.params);
    up->seconds += clock.nsecsElapsed() / 1e9;
    up->limit += port.characters * 10.0 / rate;
    up->turnaround += port.turnaroundNs / 1e9;

    port.restart();
    clock.restart();
    const ProgramTable none;
    if (!engine
             .Download(
                 DownloadWrites(host.state, editor.store(), none, WholeSections({true, true}), {}))
             .ok())
        return false;
    down->seconds += clock.nsecsElapsed() / 1e9;
    down->limit += port.characters * 10.0 / rate;
    down->turnaround += port.turnaroundNs / 1e9;
    return true;
}

// One upload run and one download run of everything on both axes, then the
// same download with its read-back.
bool runTransferRuns(TransferParts& parts, CountingPort& port, int rate, Figures* up, Figures* down,
                     Figures* verified) {
    QElapsedTimer clock;
    const auto measure = [&](Figures* f, const std::function<bool()>& run) {
        port.restart();
        clock.restart();
        const bool ok = run();
        f->seconds += clock.nsecsElapsed() / 1e9;
        f->limit += port.characters * 10.0 / rate;
        f->turnaround += port.turnaroundNs / 1e9;
        return ok;
    };
    const auto download = [&] { return DownloadRun(parts, TransferScope::All, TransferAxes::All); };
    parts.verifyAfterDownload = false;
    if (!measure(up, [&] { return UploadRun(parts, TransferScope::All, TransferAxes::All); }) ||
        !measure(down, download))
        return false;
    parts.verifyAfterDownload = true;
    const bool ok = measure(verified, download);
    parts.verifyAfterDownload = false;
    return ok;
}

void print(QTextStream& out, int rate, const char* what, const Figures& f) {
    out << QStringLiteral(
               "%1 baud  %2  %3 s  wire limit %4 s  ratio %5  host turnaround %6 s (%7 %)\n")
               .arg(rate, 6)
               .arg(QString::fromLatin1(what), -12)
               .arg(f.seconds, 7, 'f', 3)
               .arg(f.limit, 7, 'f', 3)
               .arg(f.seconds / f.limit, 5, 'f', 3)
               .arg(f.turnaround, 6, 'f', 3)
               .arg(100.0 * f.turnaround / f.seconds, 5, 'f', 2);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString simProgram = QStringLiteral(KX4_BUILD_DIR "/kx4sim");
    int rounds = 3;
    QList<int> rates;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sim") && i + 1 < args.size())
            simProgram = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else
            rates << args[i].toInt();
    }
    if (rates.isEmpty()) rates = {9600, 115200};

    QTextStream out(stdout);
    out << "parameter upload and download, then the runs of everything; both axes, " << rounds
        << " rounds per rate\n";
    bool allOk = true;
    for (const int rate : rates) {
        QProcess sim;
        QString pty;
        if (!startSim(sim, simProgram, rate, &pty)) {
            out << "cannot start " << simProgram << '\n';
            return 2;
        }
        CountingPort port;
        ConsolePrompter prompter;
        ParameterStore parameters;
        Host host(port, prompter, parameters);
        ParameterTransfer writes(host.state, host.link, host.poller, host.registers,
                                 host.singleWrites, parameters);
        QObject::connect(&writes, &ParameterTransfer::told,
                         [&prompter](const LinkMessage& m) { ShowLinkMessages(prompter, {m}); });
        if (port.open(pty, rate).error != 0) {
            out << "cannot open " << pty << '\n';
            return 2;
        }
        host.link.versionHeard();
        FrmParameter editor(host, parameters, writes);

        Figures up;
        Figures down;
        bool ok = true;
        for (int r = 0; r < rounds && ok; ++r) ok = runRound(host, editor, port, rate, &up, &down);
        ProgramStore programs(host);
        QuietRunWindows quiet;
        TransferParts parts{host, editor.store(), programs, quiet};
        host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        Figures runUp;
        Figures runDown;
        Figures runVerified;
        for (int r = 0; r < rounds && ok; ++r)
            ok = runTransferRuns(parts, port, rate, &runUp, &runDown, &runVerified);
        if (!ok || prompter.shown) {
            out << rate << " baud: a transfer failed\n";
            allOk = false;
        } else {
            print(out, rate, "para upload", up);
            print(out, rate, "para down", down);
            print(out, rate, "para both",
                  {up.seconds + down.seconds, up.limit + down.limit,
                   up.turnaround + down.turnaround});
            print(out, rate, "run upload", runUp);
            print(out, rate, "run down", runDown);
            print(out, rate, "runs both",
                  {runUp.seconds + runDown.seconds, runUp.limit + runDown.limit,
                   runUp.turnaround + runDown.turnaround});
            print(out, rate, "down+verify", runVerified);
            out << QStringLiteral("%1 baud  the read-back adds %2 of the download alone\n")
                       .arg(rate, 6)
                       .arg((runVerified.seconds - runDown.seconds) / runDown.seconds, 0, 'f', 3);
        }
        out.flush();
        port.close();
        sim.terminate();
        sim.waitForFinished(2000);
    }
    return allOk ? 0 : 1;
}

/*
 * Carries out the status command. After the session opens, the axes' parameters are uploaded
 * without a progress line. Each round then polls the controller with text commands and prints one
 * table or one compact JSON line. StatusReader passes every reply line to the host's dispatcher,
 * which updates the state, display and status objects the reader copies from. It also keeps the
 * last line, so each send can wait for its own reply. With --watch the rounds repeat until Ctrl-C.
 */
#include "StatusCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "CliSession.h"
#include "base/CancelToken.h"
#include "base/EventWait.h"
#include "base/Messages.h"
#include "files/ControllerImage.h"
#include "files/TransferEngine.h"
#include "link/StatusWords.h"
#include "link/Units.h"
#include "parameters/ParameterStore.h"

namespace kx4cli {

namespace {

// The pause between rounds under --watch; Ctrl-C ends it early.
constexpr int kWatchIntervalMs = 500;
constexpr int kAttempts = 3;
// How long each of the kAttempts sends of one poll waits for its reply.
constexpr int kReplyMs = 100;

// What one round gathers for one axis. The error code and text stay empty unless the state marks
// an error on that axis.
struct AxisStatus {
    QString position, speed, reg;
    kx4::StatusReading words;
    bool errorLamp = false;
    QString errorCode, errorText;
};

// Writes each lamp in order as 1 or 0; {true, false, true} gives "101".
QString bits(const auto& lamps) {
    QString text;
    for (const bool lit : lamps) text += lit ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Sends the status polls one by one, each answered before the next, with the
// retries of a register command. The replies go through the host's reply
// dispatcher, which fills the state and the displays as in the desktop program.
class StatusReader {
public:
    explicit StatusReader(CliSession& session) : session_(session) {
        // Every line is kept for ask and still handed to the dispatcher, so the state is updated
        // as usual.
        session_.host().link.setReplyHandler([this](const QString& line) {
            lastReply_ = line;
            session_.host().dispatcher.ParseReply(line);
        });
    }

    // The reply line, or an empty text when none came.
    QString ask(const QString& command, const QString& replyStart) {
        kx4::Host& host = session_.host();
        // Stops early once the state says the link is down. Clearing lastReply_ first keeps an
        // older line from matching.
        for (int attempt = 0; attempt < kAttempts && host.state.Connected(); ++attempt) {
            lastReply_.clear();
            host.link.SendCommand(command);
            // Any line beginning with the prefix ends the wait. Other lines still go to the
            // dispatcher but do not end it.
            if (kx4::WaitUntil([&] { return lastReply_.startsWith(replyStart); }, kReplyMs))
                return lastReply_;
        }
        return {};
    }

    bool read(std::array<AxisStatus, 2>& axes, QString* failed) {
        kx4::Host& host = session_.host();
        const bool two = host.state.is2Axis();
        // Only the first unanswered command is kept in *failed; later polls still run.
        const auto need = [&](const QString& command, const QString& start) {
            const QString line = ask(command, start);
            if (line.isEmpty() && failed->isEmpty()) *failed = command;
            return line;
        };
        // POS and SPD are sent once for both axes; each axis's values are read back from the
        // status object.
        need(QStringLiteral("POS"), QStringLiteral("POS"));
        need(QStringLiteral("SPD"), QStringLiteral("SPD"));
        for (const int axis : {int(kx4::X), int(kx4::Y)}) {
            if (axis == kx4::Y && !two) break;
            const QString letter = kx4::axisLetter(axis);
            need(QStringLiteral("IDC ") + letter, QStringLiteral("IDC ") + letter);
            const QString inr =
                need(QStringLiteral("INR ") + letter, QStringLiteral("INR ") + letter);
            // Only the INR line is decoded here, against the host's parameters.
            axes[axis].words = kx4::ReadStatusWords(inr, host.parameters());
            need(QStringLiteral("ERD ") + letter, QStringLiteral("ERD ") + letter);
            // The display holds one error code, with no axis index, so it is read right after this
            // axis's ERD.
            if (host.state.AxisError()[axis]) {
                axes[axis].errorCode = host.display.errorCode();
                axes[axis].errorText = host.display.errorText();
            }
            axes[axis].errorLamp = host.dispatcher.ErrLamp()[axis];
            axes[axis].position = host.status.position(axis);
            axes[axis].speed = host.status.speed(axis);
            axes[axis].reg = host.status.executingRegister(axis);
        }
        return failed->isEmpty();
    }

private:
    CliSession& session_;
    QString lastReply_;
};

QJsonObject json(const kx4::ControllerState& state, const std::array<AxisStatus, 2>& axes) {
    QJsonArray list;
    for (const int axis : {int(kx4::X), int(kx4::Y)}) {
        if (axis == kx4::Y && !state.is2Axis()) break;
        const AxisStatus& a = axes[axis];
        list.append(QJsonObject{
            {"axis", kx4::axisLetter(axis)},
            {"position", kx4::ParseNumber(a.position, nullptr)},
            {"positionText", a.position},
            {"speed", kx4::ParseNumber(a.speed, nullptr)},
            {"register", a.reg.toInt()},
            {"busy", a.words.busy},
            {"paused", a.words.paused},
            {"errorLamp", a.errorLamp},
            {"errorCode", a.errorCode},
            {"errorText", a.errorText},
            {"inputs", bits(a.words.inputLamps)},
            {"outputs", bits(a.words.outputLamps)},
        });
    }
    return QJsonObject{{"model", state.ModelName()}, {"axes", list}};
}

void printTable(const kx4::ControllerState& state, const std::array<AxisStatus, 2>& axes) {
    std::printf("%-4s %14s %8s %4s %-4s %-6s %-5s %-8s %-7s %s\n", "Axis", "Position", "Speed",
                "Reg", "Busy", "Paused", "Error", "Inputs", "Outputs", "Error code");
    for (const int axis : {int(kx4::X), int(kx4::Y)}) {
        if (axis == kx4::Y && !state.is2Axis()) break;
        const AxisStatus& a = axes[axis];
        const auto yesNo = [](bool b) { return b ? "yes" : "no"; };
        const QString code =
            a.errorCode.isEmpty() ? QStringLiteral("-") : a.errorCode + ' ' + a.errorText;
        std::printf("%-4s %14s %8s %4s %-4s %-6s %-5s %-8s %-7s %s\n",
                    qPrintable(kx4::axisLetter(axis)), qPrintable(a.position), qPrintable(a.speed),
                    qPrintable(a.reg), yesNo(a.words.busy), yesNo(a.words.paused),
                    a.errorLamp ? "on" : "off", qPrintable(bits(a.words.inputLamps)),
                    qPrintable(bits(a.words.outputLamps)), qPrintable(code));
    }
    std::fflush(stdout);
}

// The settings are read without a progress line: the status is the output.
class SilentRun : public kx4::TransferObserver {
public:
    void stageStarted(const kx4::TransferStage&) override {}
    void registerStarted(const kx4::ImageRegister&) override {}
    // Bad register data does not stop the settings read.
    bool continueAfterBadData(const kx4::ImageRegister&) override { return true; }
};

// The scale of each axis (positions in user units) and the input levels (lamps).
bool readSettings(kx4::Host& host, kx4::ParameterStore& parameters) {
    SilentRun run;
    // A token that is never asked to cancel: Ctrl-C does not stop this read.
    const kx4::CancelToken cancel;
    kx4::TransferEngine engine(host, run, cancel);
    const kx4::AxisFlags axes = kx4::ModelAxes(host.state);
    kx4::UploadedData data;
    // Parameters only, since the second axis set (programs) is empty. Each axis of the model gets
    // them in the parameter store.
    if (!engine.Upload(axes, {}, data).ok()) return false;
    for (const int axis : {int(kx4::X), int(kx4::Y)})
        if (axes[axis]) parameters.takeUpload(axis, data.params);
    return true;
}

}  // namespace

int RunStatus(CliSession& session, const CliOptions& options) {
    int status = kSuccess;
    if (!session.open(&status)) return status;
    kx4::Host& host = session.host();
    // A failed settings read is not reported here; the first round reports it as no response.
    const bool settingsRead = readSettings(host, session.parameters());
    StatusReader reader(session);
    for (bool first = true;; first = false) {
        // A Ctrl-C before any output gives the interrupted status (130). After at least one round
        // was shown, it ends the watch with success.
        if (session.interrupt().isInterrupted()) return first ? kInterrupted : kSuccess;
        std::array<AxisStatus, 2> axes;
        QString failed;
        if (!settingsRead || !reader.read(axes, &failed)) {
            if (session.removed()) {
                PrintError(kx4::LoadMessage(kx4::kDeviceRemoved));
                return kControllerFailed;
            }
            // The first unanswered command follows in brackets, such as " (INR X)".
            PrintError(kx4::LoadMessage(kx4::kNoResponse) +
                       (failed.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failed)));
            return kControllerFailed;
        }
        if (options.json)
            std::printf(
                "%s\n",
                QJsonDocument(json(host.state, axes)).toJson(QJsonDocument::Compact).constData());
        else
            printTable(host.state, axes);
        std::fflush(stdout);
        if (!options.watch) return kSuccess;
        if (!options.json) std::printf("\n");
        // Waits 500 ms, or less if Ctrl-C comes first.
        kx4::WaitUntil([&] { return session.interrupt().isInterrupted(); }, kWatchIntervalMs);
    }
}

}  // namespace kx4cli

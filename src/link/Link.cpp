#include "link/Link.h"

#include "base/AppSettings.h"
#include "base/EventWait.h"
#include "base/Messages.h"
#include "base/PortNames.h"
#include "link/BaudRates.h"
#include "link/ControllerState.h"
#include "link/MainDisplay.h"
#include "link/OperatorErrors.h"
#include "link/PollSlots.h"
#include "link/PortMap.h"
#include "link/SerialPort.h"

namespace kx4 {

namespace {

// Replies whose handling only moves values into the state and the displays,
// and never waits: they are handled as soon as they are heard. Any other (the
// identity reply sets the windows up) is handled from a queued call, so that a
// wait inside it hears the port.
bool handledAtOnce(const QString& line) {
    static constexpr const char* kNames[] = {"POS", "SPD", "IDC", "ERD", "INR",
                                             "IXR", "IHR", "IXS", "IHS"};
    const QStringView name = QStringView(line).left(3);
    for (const char* known : kNames)
        if (name == QLatin1String(known)) return true;
    return false;
}

LinkMessage openError(int number, const QString& description) {
    return {number, QStringLiteral("Error No: %1  %2").arg(number).arg(description),
            PromptIcon::Critical};
}

}  // namespace

void ShowLinkMessages(Prompter& prompter, const QList<LinkMessage>& messages) {
    for (const LinkMessage& message : messages) prompter.inform(message.text, message.icon);
}

Link::Link(ControllerState& state, SerialPort& port, AppSettings& settings, MainDisplay& display,
           QObject* parent)
    : QObject(parent), state_(state), port_(port), settings_(settings), display_(display) {
    lineTimer_.setSingleShot(true);
    lineTimer_.setInterval(kLineCompletionMs);
    connect(&lineTimer_, &QTimer::timeout, this, &Link::onLineCutOff);
    connect(&port_, &SerialPort::readyRead, this, &Link::onReadyRead);
    connect(&port_, &SerialPort::hungUp, this, &Link::portHungUp);
}

ProbeOutcome Link::OpenPortAndProbe(int portNumber, const QString& baudRate) {
    ProbeOutcome outcome;
    for (int attempt = 0; attempt < kProbeTries; ++attempt) {
        bool rateOk = false;
        const int rate = baudRate.toInt(&rateOk);
        SerialPort::OpenResult opened;
        if (!rateOk || rate <= 0) {
            opened = {SerialPort::kBadSetting, QStringLiteral("Invalid property value")};
        } else if (portNumber < 1 || portNumber > PortMap::kPortCount) {
            opened = {SerialPort::kNoSuchPort, QStringLiteral("Invalid Port Number")};
        } else {
            port_.close();
            opened = port_.open(PortMap::device(portNumber, settings_), rate);
            seenCounters_ = {};
        }
        if (opened.error != 0) {
            outcome.messages << openError(opened.error, opened.description);
            if (opened.error == SerialPort::kBadSetting ||
                opened.error == SerialPort::kNoSuchPort || opened.error == SerialPort::kPortInUse) {
                outcome.result = ProbeOutcome::PortUnusable;
                return outcome;
            }
            continue;
        }
        traffic_.portOpened(rate);
        DrainInput();
        state_.verReceived_ = false;
        port_.write(QByteArrayLiteral("VER\r"));
        traffic_.sent(QByteArrayLiteral("VER\r"));
        if (WaitUntil([this] { return state_.VerReceived(); }, kProbeReplyMs)) {
            state_.connected_ = true;
            emit controllerFound();
            emit portChecked(portNumber);
            emit rateChecked(baudRate);
            state_.portName_ = PortName(portNumber);
            state_.baudRate_ = baudRate;
            settings_.setPortName(state_.PortName());
            settings_.setBaudRate(state_.BaudRate());
            if (const BaudRate* row = FindBaudRate(baudRate))
                emit intervalsChosen(row->pollInterval, row->commandWait);
            outcome.result = ProbeOutcome::Answered;
            return outcome;
        }
        port_.close();
    }
    outcome.result = ProbeOutcome::Unanswered;
    return outcome;
}

ConnectOutcome Link::ConnectController() {
    ConnectOutcome outcome;
    const int portNumber = PortNumber(state_.PortName());
    const auto probe = [&](const QString& rate) {
        const ProbeOutcome probed = OpenPortAndProbe(portNumber, rate);
        outcome.messages << probed.messages;
        return probed.result;
    };
    ProbeOutcome::Result result = ProbeOutcome::PortUnusable;
    if (portNumber > 0) result = probe(state_.BaudRate());
    if (result == ProbeOutcome::Unanswered) {
        const QString saved = state_.BaudRate();
        for (const QString& rate : BaudRateNames()) {
            if (rate == saved) continue;
            result = probe(rate);
            if (result == ProbeOutcome::Answered) break;
        }
    }
    if (result == ProbeOutcome::Answered) {
        ShowOnLine(true);
        outcome.connected = true;
        return outcome;
    }
    outcome.messages << LinkMessage{103, LoadMessage(103), PromptIcon::None};
    return outcome;
}

void Link::SendCommand(const QString& command) {
    if (!state_.Connected()) return;
    port_.discardBuffers();
    traffic_.partialDropped();
    reader_.clear();
    lineTimer_.stop();
    const QByteArray line = command.toLatin1() + '\r';
    port_.write(line);
    traffic_.sent(line);
}

int Link::lineTimeMs(int characters, int baud) {
    if (baud <= 0) return 0;
    return int((qint64(characters) * 10 * 1000 + baud - 1) / baud);
}

void Link::SendCommandAndDrain(const QString& command) {
    if (!state_.Connected()) return;
    SendCommand(command);
    port_.drain();
    // A pseudo-terminal's drain returns at once and an adapter may still hold
    // the last characters: the line gets its time on the wire at this rate.
    WaitFor(lineTimeMs(int(command.size()) + 1, state_.BaudRate().toInt()) + kDrainMarginMs);
}

void Link::DrainInput() {
    port_.discardBuffers();
    traffic_.received(port_.readAll());
    traffic_.partialDropped();
    reader_.clear();
    lineTimer_.stop();
    pendingLines_.clear();
}

void Link::CloseLink() {
    port_.close();
    reader_.clear();
    traffic_.linkClosed();
    lineTimer_.stop();
    state_.connected_ = false;
    ShowOnLine(false);
}

void Link::ShowOnLine(bool on) {
    display_.setOnLine(on);
}

void Link::setPortName(const QString& name) {
    state_.portName_ = name;
}

void Link::setBaudRate(const QString& rate) {
    state_.baudRate_ = rate;
}

void Link::versionHeard() {
    state_.verReceived_ = true;
    state_.connected_ = true;
}

void Link::ShowOperatorError(OperatorError error) {
    state_.commError_ = true;
    display_.setErrorLabels(OperatorErrorCode(error), LoadMessage(OperatorErrorMessage(error)));
}

void Link::ShowErrorCode(const QString& code, const QString& message) {
    if (code.isEmpty() && message.isEmpty()) state_.commError_ = false;
    if (state_.AxisError()[X] || state_.AxisError()[Y]) return;
    display_.setErrorLabels(code, message);
}

void Link::RaiseNoResponse() {
    emit stopStatusWatchRequested();
    state_.commError_ = true;
    display_.setErrorLabels(QStringLiteral("408"), LoadMessage(kNoResponse));
}

void Link::onReadyRead() {
    // Only collect here: a handler that waits must not run inside this slot,
    // or it would hear nothing until its time-out.
    checkLineCounters();
    const bool hadPartial = reader_.hasPartial();
    const QByteArray bytes = port_.readAll();
    traffic_.received(bytes);
    // The list of a delivery keeps its storage from one delivery to the next.
    QStringList lines;
    lines.swap(heardLines_);
    reader_.feedEach(bytes, [&lines](const QString& line) { lines.append(line); });
    if (!reader_.hasPartial())
        lineTimer_.stop();
    else if (!hadPartial || !lines.isEmpty())
        lineTimer_.start();
    for (const QString& line : lines) {
        // A reply that never waits is handled here, unless lines before it
        // still wait for their turn: that saves the program a wake-up per reply.
        if (pendingLines_.isEmpty() && handledAtOnce(line)) {
            if (replyHandler_) replyHandler_(line);
            continue;
        }
        pendingLines_ << line;
        if (!dispatchQueued_) {
            dispatchQueued_ = true;
            QMetaObject::invokeMethod(this, &Link::dispatchPending, Qt::QueuedConnection);
        }
    }
    lines.clear();
    heardLines_.swap(lines);
}

void Link::dispatchPending() {
    dispatchQueued_ = false;
    // One line at a time: a handler may wait, and lines arriving meanwhile are
    // dispatched by a nested call in their order.
    while (!pendingLines_.isEmpty()) {
        const QString line = pendingLines_.takeFirst();
        if (replyHandler_) replyHandler_(line);
    }
}

void Link::onLineCutOff() {
    if (!reader_.hasPartial()) return;
    traffic_.partialDropped();
    reader_.clear();
    emit partialLineDropped();
}

void Link::checkLineCounters() {
    // Errors of the line are counted by the driver; a break arrives with a
    // character, so looking when data arrives finds each one.
    const std::optional<LineCounters> now = port_.lineCounters();
    if (!now) return;
    const QList<LineError> errors = NewLineErrors(seenCounters_, *now);
    seenCounters_ = *now;
    if (errors.isEmpty()) return;
    // Shown from a queued call: stopping the watch waits, which must not
    // happen inside the port's notification.
    QMetaObject::invokeMethod(
        this, [this, errors] { showLineErrors(errors); }, Qt::QueuedConnection);
}

void Link::showLineErrors(const QList<LineError>& errors) {
    for (const LineError& error : errors) {
        state_.commError_ = true;
        display_.setErrorLabels(error.code, LoadMessage(error.message));
        if (error.stopsWatch) emit stopStatusWatchRequested();
    }
}

}  // namespace kx4

#include "link/ReplyDispatcher.h"

#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/MainDisplay.h"
#include "link/ParameterSource.h"
#include "link/PollSlots.h"
#include "link/ReplyFields.h"
#include "link/RunState.h"
#include "link/StatusDisplay.h"
#include "link/StatusWords.h"
#include "link/Units.h"

namespace kx4 {

namespace {

// Position and speed replies carry both axes in two 8-character fields.
constexpr int kMinPosSpdLength = 15;
constexpr int kFirstErrorCode = 208;
constexpr int kFirstErrorMessage = 200;
constexpr int kAxisMessage = 198;
constexpr int kRegisterMessage = 199;
constexpr quint32 kDetailHasRegister = 0x80;
constexpr quint32 kDetailRegisterMask = 0x3F;

}  // namespace

ReplyDispatcher::ReplyDispatcher(ControllerState& state, RunState& run, MainDisplay& display,
                                 StatusDisplay& status, const ParameterSource& parameters,
                                 std::function<void(const QString&)> modelSetUp)
    : state_(state),
      display_(display),
      parameters_(parameters),
      modelSetUp_(std::move(modelSetUp)),
      status_(status),
      statusWords_(std::make_unique<StatusWords>(state, run, status, parameters)) {}

ReplyDispatcher::~ReplyDispatcher() = default;

void ReplyDispatcher::ParseReply(const QString& line) {
    const QStringView name = QStringView(line).left(3);
    if (name == QLatin1String("POS"))
        onPos(line);
    else if (name == QLatin1String("SPD"))
        onSpd(line);
    else if (name == QLatin1String("IDC"))
        onIdc(line);
    else if (name == QLatin1String("ERD"))
        onErd(line);
    else if (name == QLatin1String("INR"))
        statusWords_->Apply(line);
    else if (name == QLatin1String("VER"))
        onVer(line);
    // Register replies are taken whole by the waiting register transaction.
    else if (name == QLatin1String("IXR") || name == QLatin1String("IHR") ||
             name == QLatin1String("IXS") || name == QLatin1String("IHS"))
        state_.RegisterReply = line;
}

void ReplyDispatcher::onVer(const QString& line) {
    if (line.trimmed().size() <= 5) return;
    state_.VersionText = line.mid(4);
    // Columns 22 and 24 (counted from 1) carry the axis and suffix digits.
    const auto digitAt = [&](int column, int old) {
        const QChar c = line.size() >= column ? line.at(column - 1) : QChar();
        return c.isDigit() ? c.digitValue() : old;
    };
    state_.VerAxisDigit = digitAt(22, state_.VerAxisDigit);
    state_.VerSuffixDigit = digitAt(24, state_.VerSuffixDigit);
    if (state_.VerAxisDigit == 1)
        state_.ModelName =
            state_.VerSuffixDigit != 0 ? QStringLiteral("KX4S1AU") : QStringLiteral("KX4S1A");
    else
        state_.ModelName = QStringLiteral("KX4S2AU");
    if (state_.ApplyModelOnVer) modelSetUp_(state_.ModelName);
    state_.VerReceived = true;
    state_.Connected = true;
}

void ReplyDispatcher::onPos(const QString& line) {
    if (line.size() < kMinPosSpdLength) return;
    state_.PollReplied[PollPositionsFirst] = state_.PollReplied[PollPositionsSecond] = true;
    state_.NoReplyCount = 0;
    const auto x = HexField(line, 5, 8);
    const auto y = HexField(line, 14, 8);
    if (!x || !y) return;
    // Eight hexadecimal digits are a 32-bit two's complement count of pulses.
    const QString xAxis = QStringLiteral("X"), yAxis = QStringLiteral("Y");
    const double xUnits = PulsesToUnits(parameters_.paramValues(), xAxis, qint32(*x));
    const double yUnits = PulsesToUnits(parameters_.paramValues(), yAxis, qint32(*y));
    status_.setPosition(X, FormatUnits(parameters_.paramValues(), xAxis, xUnits));
    if (state_.is2Axis())
        status_.setPosition(Y, FormatUnits(parameters_.paramValues(), yAxis, yUnits));
}

void ReplyDispatcher::onSpd(const QString& line) {
    if (line.size() < kMinPosSpdLength) return;
    state_.PollReplied[PollSpeedsFirst] = state_.PollReplied[PollSpeedsSecond] = true;
    const auto x = DecimalField(line, 5, 8);
    const auto y = DecimalField(line, 14, 8);
    if (!x || !y) return;
    showSpeed(X, *x);
    if (state_.is2Axis()) showSpeed(Y, *y);
}

void ReplyDispatcher::showSpeed(int axis, qint64 speed) {
    // Speeds are shown as the controller counts them, not in user units. A
    // speed shown already is not formatted again (most replies repeat it).
    if (shownSpeed_[axis] == speed) return;
    shownSpeed_[axis] = speed;
    status_.setSpeed(axis, FormatNumber(double(speed), 0));
}

void ReplyDispatcher::onIdc(const QString& line) {
    const QString letter = line.mid(4, 1);
    const int axis = letter == QLatin1String("X") ? 0 : letter == QLatin1String("Y") ? 1 : -1;
    if (axis < 0) return;
    state_.PollReplied[PollRegisterSlot(axis)] = true;
    if (const auto reg = DecimalField(line, 6, 2))
        status_.setExecutingRegister(axis, QString::number(*reg));
}

void ReplyDispatcher::onErd(const QString& line) {
    const quint32 error = HexField(line, 6, 2).value_or(0);
    const QString letter = line.mid(4, 1);
    const bool isX = letter == QLatin1String("X");
    const bool isY = letter == QLatin1String("Y");
    if (isX) state_.PollReplied[PollErrorX] = true;
    if (isY) state_.PollReplied[PollErrorY] = true;
    if (error != 0) {
        // Only the highest error bit is reported.
        int bit = 7;
        while (!(error & (1u << bit))) --bit;
        const QString errorText = LoadMessage(kFirstErrorMessage + bit);
        const quint32 detail = HexField(line, 8, 2).value_or(0);
        if (isX) state_.AxisError[0] = true;
        if (isY) state_.AxisError[1] = true;
        QString text = LoadMessage(kAxisMessage) + letter + QStringLiteral("  ") + errorText;
        if (detail & kDetailHasRegister)
            text = LoadMessage(kRegisterMessage) + QString::number(detail & kDetailRegisterMask) +
                   QLatin1Char(' ') + text;
        display_.setErrorLabels(QString::number(kFirstErrorCode + bit), text);
    } else {
        if (isX) state_.AxisError[0] = false;
        if (isY) state_.AxisError[1] = false;
        if (!state_.AxisError[0] && !state_.AxisError[1] && !state_.CommError)
            display_.setErrorLabels({}, {});
    }
    const int lamp = isX ? 0 : 1;
    const bool lit = error != 0;
    if (state_.ErrLamp[lamp] != lit) {
        state_.ErrLamp[lamp] = lit;
        status_.showLamp(LampGroup::Error, lamp, lit);
    }
}

}  // namespace kx4

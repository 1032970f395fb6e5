/*
 * Routes each reply line by its first three characters to a handler that decodes fixed-column
 * fields, updates the controller state and displays, and marks the poll slot the reply answers.
 * Register replies go whole to the register transactions, and INR replies go to the status words.
 * The shown speeds and error lamps are remembered, so a repeated value signals nothing.
 */
#include "link/ReplyDispatcher.h"

#include "base/Messages.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/MainDisplay.h"
#include "link/ParameterSource.h"
#include "link/PollSlots.h"
#include "link/Poller.h"
#include "link/RegisterTransactions.h"
#include "link/ReplyFields.h"
#include "link/StatusDisplay.h"
#include "link/StatusWords.h"
#include "link/Units.h"

namespace kx4 {

namespace {

// Position and speed replies carry both axes in two 8-character fields.
constexpr int kMinPosSpdLength = 15;
// The error text and code come from adding the highest error bit to these bases: bit 2 gives
// message 202 and code 210.
constexpr int kFirstErrorCode = 208;
constexpr int kFirstErrorMessage = 200;
constexpr int kAxisMessage = 198;
constexpr int kRegisterMessage = 199;
// In the detail byte, bit 7 says a register is given and bits 0 to 5 hold it: 0x85 names register
// 5.
constexpr quint32 kDetailHasRegister = 0x80;
constexpr quint32 kDetailRegisterMask = 0x3F;

}  // namespace

ReplyDispatcher::ReplyDispatcher(ControllerState& state, Link& link, Poller& poller,
                                 RegisterTransactions& registers, StatusWords& statusWords,
                                 MainDisplay& display, StatusDisplay& status,
                                 const ParameterSource& parameters,
                                 std::function<void(const QString&)> modelSetUp)
    : state_(state),
      link_(link),
      poller_(poller),
      registers_(registers),
      statusWords_(statusWords),
      display_(display),
      parameters_(parameters),
      modelSetUp_(std::move(modelSetUp)),
      status_(status) {}

void ReplyDispatcher::setModelName(const QString& model) {
    state_.modelName_ = model;
}

void ReplyDispatcher::ParseReply(const QString& line) {
    // A line with an unknown name, or shorter than three characters, is dropped.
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
        statusWords_.Apply(line);
    else if (name == QLatin1String("VER"))
        onVer(line);
    // Register replies are taken whole by the waiting register transaction.
    else if (name == QLatin1String("IXR") || name == QLatin1String("IHR") ||
             name == QLatin1String("IXS") || name == QLatin1String("IHS"))
        registers_.replyHeard(line);
}

void ReplyDispatcher::onVer(const QString& line) {
    // A line of five characters or fewer, blanks trimmed, changes nothing; the version text is the
    // line after its first four characters.
    if (line.trimmed().size() <= 5) return;
    state_.versionText_ = line.mid(4);
    // Columns 22 and 24 (counted from 1) carry the axis and suffix digits.
    const auto digitAt = [&](int column, int old) {
        const QChar c = line.size() >= column ? line.at(column - 1) : QChar();
        return c.isDigit() ? c.digitValue() : old;
    };
    state_.verAxisDigit_ = digitAt(22, state_.verAxisDigit_);
    state_.verSuffixDigit_ = digitAt(24, state_.verSuffixDigit_);
    // Axis digit 1 picks one of the first two names, depending on whether the suffix digit is
    // nonzero; any other axis digit picks the third.
    if (state_.verAxisDigit_ == 1)
        state_.modelName_ =
            state_.verSuffixDigit_ != 0 ? QStringLiteral("KX4S1AU") : QStringLiteral("KX4S1A");
    else
        state_.modelName_ = QStringLiteral("KX4S2AU");
    // The link hears of the version after the model is set, whether or not the set-up ran.
    if (applyModelOnVer_) modelSetUp_(state_.modelName_);
    link_.versionHeard();
}

void ReplyDispatcher::onPos(const QString& line) {
    if (line.size() < kMinPosSpdLength) return;
    // The poll is marked before the fields are checked, so a reply with malformed digits still
    // counts as heard, while the shown positions stay as they were.
    poller_.positionsHeard();
    const auto x = HexField(line, 5, 8);
    const auto y = HexField(line, 14, 8);
    if (!x || !y) return;
    // Eight hexadecimal digits are a 32-bit two's complement count of pulses.
    const QString xAxis = QStringLiteral("X"), yAxis = QStringLiteral("Y");
    // The cast reads the 32 bits as signed: FFFFFFFE is -2 pulses.
    const double xUnits = PulsesToUnits(parameters_.paramValues(), xAxis, qint32(*x));
    const double yUnits = PulsesToUnits(parameters_.paramValues(), yAxis, qint32(*y));
    status_.setPosition(X, FormatUnits(parameters_.paramValues(), xAxis, xUnits));
    if (state_.is2Axis())
        status_.setPosition(Y, FormatUnits(parameters_.paramValues(), yAxis, yUnits));
}

void ReplyDispatcher::onSpd(const QString& line) {
    if (line.size() < kMinPosSpdLength) return;
    // One reply carries both axes, so it marks both speed poll slots.
    poller_.markReplied(PollSpeedsFirst);
    poller_.markReplied(PollSpeedsSecond);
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
    // Column 5 names the axis; any other letter leaves the reply unused and marks no slot.
    const int axis = letter == QLatin1String("X") ? 0 : letter == QLatin1String("Y") ? 1 : -1;
    if (axis < 0) return;
    poller_.markReplied(PollRegisterSlot(axis));
    // The register is decimal in columns 6 and 7; a malformed field leaves the shown register
    // unchanged, though the slot is already marked.
    if (const auto reg = DecimalField(line, 6, 2))
        status_.setExecutingRegister(axis, QString::number(*reg));
}

void ReplyDispatcher::onErd(const QString& line) {
    // A missing or malformed error field reads as 0, which means no error.
    const quint32 error = HexField(line, 6, 2).value_or(0);
    const QString letter = line.mid(4, 1);
    const bool isX = letter == QLatin1String("X");
    const bool isY = letter == QLatin1String("Y");
    if (isX) poller_.markReplied(PollErrorX);
    if (isY) poller_.markReplied(PollErrorY);
    if (error != 0) {
        // Only the highest error bit is reported.
        int bit = 7;
        while (!(error & (1u << bit))) --bit;
        const QString errorText = LoadMessage(kFirstErrorMessage + bit);
        const quint32 detail = HexField(line, 8, 2).value_or(0);
        if (isX) state_.axisError_[0] = true;
        if (isY) state_.axisError_[1] = true;
        QString text = LoadMessage(kAxisMessage) + letter + QStringLiteral("  ") + errorText;
        if (detail & kDetailHasRegister)
            text = LoadMessage(kRegisterMessage) + QString::number(detail & kDetailRegisterMask) +
                   QLatin1Char(' ') + text;
        display_.setErrorLabels(QString::number(kFirstErrorCode + bit), text);
    } else {
        if (isX) state_.axisError_[0] = false;
        if (isY) state_.axisError_[1] = false;
        // The labels are cleared only when neither axis nor the communication has an error left.
        if (!state_.AxisError()[0] && !state_.AxisError()[1] && !state_.CommError())
            display_.setErrorLabels({}, {});
    }
    const int lamp = isX ? 0 : 1;
    const bool lit = error != 0;
    // The lamp is signalled only when its state differs from what errLamp_ remembers.
    if (errLamp_[lamp] != lit) {
        errLamp_[lamp] = lit;
        status_.showLamp(LampGroup::Error, lamp, lit);
    }
}

}  // namespace kx4

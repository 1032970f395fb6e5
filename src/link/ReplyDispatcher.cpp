#include "link/ReplyDispatcher.h"

#include "link/ControllerState.h"
#include "link/MainDisplay.h"

namespace kx4 {

ReplyDispatcher::ReplyDispatcher(ControllerState& state, MainDisplay& display)
    : state_(state), display_(display) {}

void ReplyDispatcher::ParseReply(const QString& line) {
    const QString name = line.left(3);
    if (name == QLatin1String("VER")) onVer(line);
    // Register replies are taken whole by the waiting register transaction.
    if (name == QLatin1String("IXR") || name == QLatin1String("IHR") ||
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
    if (state_.ApplyModelOnVer && modelSetUp_) modelSetUp_(state_.ModelName);
    state_.VerReceived = true;
    state_.Connected = true;
}

}  // namespace kx4

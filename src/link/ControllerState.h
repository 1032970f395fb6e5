#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "link/ModelRule.h"
#include "link/PollSlots.h"

namespace kx4 {

enum AxisId { X = 0, Y = 1 };

using AxisFlags = std::array<bool, 2>;

// The one application-wide record of link state, controller identity, per-axis
// status flags, lamp states and polling bookkeeping. The windows and the link
// share it; everything runs on the user-interface thread.
struct ControllerState {
    // Link.
    bool Connected = false;
    QString PortName;
    QString BaudRate = QStringLiteral("9600");
    bool VerReceived = false;
    int PollInterval = 50;
    int CommandWait = 55;
    int NoReplyCount = 0;
    bool CommError = false;
    bool ApplyModelOnVer = true;

    // Controller identity.
    QString ModelName;
    QString TitleModel;
    QString VersionText;
    int VerAxisDigit = 0;
    int VerSuffixDigit = 0;

    // Replies and errors.
    QString RegisterReply;
    AxisFlags AxisError{};
    AxisFlags ErrLamp{};

    // Polling.
    std::array<bool, kPollSlotCount> PollReplied{};
    int PollCursor = 0;
    int PollSlot = 0;
    bool PollWaiting = false;
    int PollTick = 0;
    bool PollEndTimeout = false;
    AxisFlags InrPending{};
    AxisFlags AxisBusy{};
    AxisFlags PauseBit{};

    // Lamps of the status words.
    AxisFlags RunLamp{};
    std::array<bool, 8> InLampX{};
    std::array<bool, 8> InLampY{};
    std::array<bool, 16> InLampCN3{};
    int OutputBits = 0;

    // Which programs and home searches run is in RunState, the rest of the
    // operation panel's state in PanelModel; host copies of controller data
    // are in the parameter and program stores; the operator's preferences are
    // kept by their windows (panel preferences, joystick layout, data folder).

    bool is2Axis() const { return IsTwoAxisModel(ModelName); }
};

// Axis index of a letter: 0 for "X", 1 for any other letter.
inline int axisIndex(const QString& letter) {
    return letter.startsWith(QLatin1Char('X')) ? X : Y;
}
inline QString axisLetter(int axis) {
    return axis == X ? QStringLiteral("X") : QStringLiteral("Y");
}

}  // namespace kx4

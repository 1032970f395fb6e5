#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "link/BaudRates.h"
#include "link/ModelRule.h"
#include "link/PollSlots.h"

namespace kx4 {

enum AxisId { X = 0, Y = 1 };

using AxisFlags = std::array<bool, 2>;

// The link's record of the controller: connection, identity, the poll cycle
// and the status bits. Everybody reads it through the accessors; each part has
// one writer, the class it names as its friend, and everybody else asks that
// class. Everything runs on the user-interface thread.
//
// Which programs and home searches run is in RunState, the rest of the
// operation panel's state in PanelModel; host copies of controller data are in
// the parameter and program stores; the operator's preferences are kept by
// their windows (panel preferences, joystick layout, data folder).

// The connection. Written by Link.
class LinkStatus {
public:
    bool Connected() const { return connected_; }
    const QString& PortName() const { return portName_; }
    const QString& BaudRate() const { return baudRate_; }
    bool VerReceived() const { return verReceived_; }
    // An error code of the link or of the operator shows in the error labels.
    bool CommError() const { return commError_; }

private:
    friend class Link;
    bool connected_ = false;
    QString portName_;
    QString baudRate_ = QString::fromLatin1(kBaudRates[0].rate);
    bool verReceived_ = false;
    bool commError_ = false;
};

// Who the controller is and which axes report an error. Written by
// ReplyDispatcher, from VER and ERD replies (or the model the operator chose
// off line).
class ControllerIdentity {
public:
    const QString& ModelName() const { return modelName_; }
    const QString& VersionText() const { return versionText_; }
    int VerAxisDigit() const { return verAxisDigit_; }
    int VerSuffixDigit() const { return verSuffixDigit_; }
    const AxisFlags& AxisError() const { return axisError_; }

    bool is2Axis() const { return IsTwoAxisModel(modelName_); }

protected:
    ControllerIdentity() = default;
    explicit ControllerIdentity(const QString& modelName) : modelName_(modelName) {}

private:
    friend class ReplyDispatcher;
    QString modelName_;
    QString versionText_;
    int verAxisDigit_ = 0;
    int verSuffixDigit_ = 0;
    AxisFlags axisError_{};
};

// The poll cycle and the busy checks. Written by Poller.
class PollBook {
public:
    const std::array<bool, kPollSlotCount>& PollReplied() const { return pollReplied_; }
    int PollCursor() const { return pollCursor_; }
    int PollSlot() const { return pollSlot_; }
    bool PollWaiting() const { return pollWaiting_; }
    int PollTick() const { return pollTick_; }
    bool PollEndTimeout() const { return pollEndTimeout_; }
    // Position polls in a row that went unanswered.
    int NoReplyCount() const { return noReplyCount_; }
    const AxisFlags& InrPending() const { return inrPending_; }
    const AxisFlags& AxisBusy() const { return axisBusy_; }

private:
    friend class Poller;
    std::array<bool, kPollSlotCount> pollReplied_{};
    int pollCursor_ = 0;
    int pollSlot_ = 0;
    bool pollWaiting_ = false;
    int pollTick_ = 0;
    bool pollEndTimeout_ = false;
    int noReplyCount_ = 0;
    AxisFlags inrPending_{};
    AxisFlags axisBusy_{};
};

// What the status words last said of pauses and outputs. Written by StatusWords.
class StatusBits {
public:
    const AxisFlags& PauseBit() const { return pauseBit_; }
    // The output image: bits 0 to 2 the X outputs, bits 8 to 10 the Y outputs.
    int OutputBits() const { return outputBits_; }

private:
    friend class StatusWords;
    AxisFlags pauseBit_{};
    int outputBits_ = 0;
};

struct ControllerState : LinkStatus, ControllerIdentity, PollBook, StatusBits {
    ControllerState() = default;
    // A controller of a known model that has not been heard from.
    explicit ControllerState(const QString& modelName) : ControllerIdentity(modelName) {}
    ControllerState(const ControllerState&) = delete;
    ControllerState& operator=(const ControllerState&) = delete;
};

// Axis index of a letter: 0 for "X", 1 for any other letter.
inline int axisIndex(const QString& letter) {
    return letter.startsWith(QLatin1Char('X')) ? X : Y;
}
inline QString axisLetter(int axis) {
    return axis == X ? QStringLiteral("X") : QStringLiteral("Y");
}

}  // namespace kx4

#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace kx4 {

class Link;
class MainDisplay;
class ParameterSource;
class Poller;
class RegisterTransactions;
class StatusDisplay;
class StatusWords;
struct ControllerState;

// ParseReply: every complete reply line goes here. The reply is recognised by
// its first three characters; what it says moves into the controller state and
// the displays, and the poll slot it answers is marked. Never writes to the port.
// It writes the controller's identity; the link, the poll cycle, the register
// transactions and the status words keep what they are told.
class ReplyDispatcher {
public:
    // status: where positions, speeds, registers and lamps are shown;
    // parameters: the scales the positions are shown in.
    // modelSetUp: what a VER reply starts while ApplyModelOnVer is set, with
    // the model it names.
    ReplyDispatcher(ControllerState& state, Link& link, Poller& poller,
                    RegisterTransactions& registers, StatusWords& statusWords, MainDisplay& display,
                    StatusDisplay& status, const ParameterSource& parameters,
                    std::function<void(const QString&)> modelSetUp);

    void ParseReply(const QString& line);

    // The model the operator chose while no controller answers.
    void setModelName(const QString& model);
    // Off while a port or rate change probes again: the windows keep the model.
    void setApplyModelOnVer(bool on) { applyModelOnVer_ = on; }
    bool ApplyModelOnVer() const { return applyModelOnVer_; }
    // The error lamps as the error replies last lit them.
    const std::array<bool, 2>& ErrLamp() const { return errLamp_; }

private:
    void onVer(const QString& line);
    void onPos(const QString& line);
    void onSpd(const QString& line);
    void onIdc(const QString& line);
    void onErd(const QString& line);
    void showSpeed(int axis, qint64 speed);

    ControllerState& state_;
    Link& link_;
    Poller& poller_;
    RegisterTransactions& registers_;
    StatusWords& statusWords_;
    MainDisplay& display_;
    const ParameterSource& parameters_;
    std::function<void(const QString&)> modelSetUp_;
    StatusDisplay& status_;
    bool applyModelOnVer_ = true;
    std::array<std::optional<qint64>, 2> shownSpeed_;  // what the speed labels show
    std::array<bool, 2> errLamp_{};                    // what the error lamps show
};

}  // namespace kx4

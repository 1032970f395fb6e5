#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kx4 {

class MainDisplay;
class RunState;
class ParameterSource;
class StatusDisplay;
class StatusWords;
struct ControllerState;

// ParseReply: every complete reply line goes here. The reply is recognised by
// its first three characters; what it says moves into the controller state and
// the displays, and the poll slot it answers is marked. Never writes to the port.
class ReplyDispatcher {
public:
    // status: where positions, speeds, registers and lamps are shown; run:
    // what the status words report runs to; parameters: the scales the
    // positions are shown in and the inputs' active levels.
    // modelSetUp: what a VER reply starts while ApplyModelOnVer is set, with
    // the model it names.
    ReplyDispatcher(ControllerState& state, RunState& run, MainDisplay& display,
                    StatusDisplay& status, const ParameterSource& parameters,
                    std::function<void(const QString&)> modelSetUp);
    ~ReplyDispatcher();

    void ParseReply(const QString& line);

private:
    void onVer(const QString& line);
    void onPos(const QString& line);
    void onSpd(const QString& line);
    void onIdc(const QString& line);
    void onErd(const QString& line);
    void showSpeed(int axis, qint64 speed);

    ControllerState& state_;
    MainDisplay& display_;
    const ParameterSource& parameters_;
    std::function<void(const QString&)> modelSetUp_;
    StatusDisplay& status_;
    std::unique_ptr<StatusWords> statusWords_;
    std::array<std::optional<qint64>, 2> shownSpeed_;  // what the speed labels show
};

}  // namespace kx4

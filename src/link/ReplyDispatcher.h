#pragma once

#include <QString>
#include <functional>

namespace kx4 {

class MainDisplay;
struct ControllerState;

// ParseReply: every complete reply line goes here. The reply is recognised by
// its first three characters; what it says moves into the controller state and
// the displays, and the poll slot it answers is marked. Never writes to the port.
class ReplyDispatcher {
public:
    ReplyDispatcher(ControllerState& state, MainDisplay& display);

    // Runs the window set-up for a model (on VER while ApplyModelOnVer is set).
    void setModelSetUp(std::function<void(const QString&)> setUp) {
        modelSetUp_ = std::move(setUp);
    }

    void ParseReply(const QString& line);

private:
    void onVer(const QString& line);

    ControllerState& state_;
    MainDisplay& display_;
    std::function<void(const QString&)> modelSetUp_;
};

}  // namespace kx4

#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "link/StatusDisplay.h"

namespace kx4 {

class ActiveLevels;
class Poller;
class RunState;
struct ControllerState;

// Status word S of an INR reply.
namespace statusbit {
constexpr int kEmg = 0x0080;
constexpr int kBusy = 0x0800;
constexpr int kPaused = 0x1000;
constexpr int kFirstOutput = 13;  // Out0, Drive, Error in bits 13 to 15
}  // namespace statusbit

// Second word W: CN3 inputs and the controller's own power-on runs.
namespace secondbit {
constexpr int kOwnHome = 0x4000;
constexpr int kOwnProgram = 0x8000;
}  // namespace secondbit

// CN3 bits that have a lamp: 0 to 5 and 8 to 13.
bool Cn3HasLamp(int bit);

// An input lamp is lit when its bit differs from the idle value of its level:
// a "Low" input (item 0) is active at 0, a "High" one (or no choice) at 1.
bool InputLampOn(int word, int levelItem, int mask);

// What one INR line says, before it is compared with what is shown.
struct StatusReading {
    QChar letter;    // column 5
    int axis = 1;    // 0 for "X", 1 for any other letter
    int status = 0;  // S, signed 16-bit; 0 when not hexadecimal
    int second = 0;  // W, signed 16-bit; 0 when not hexadecimal
    bool busy = false;
    bool paused = false;
    std::array<bool, 8> inputLamps{};
    std::array<bool, 3> outputLamps{};  // Out0, Drive, Error
    std::array<bool, 16> cn3Lamps{};    // only bits with a lamp are set
    bool ownHome = false;
    bool ownProgram = false;
};

StatusReading ReadStatusWords(const QString& line, const ActiveLevels& levels);

// The INR step of the reply dispatcher: busy and pause state, lamps, output
// image, the completion rules and the reactions to the controller's own runs,
// in that order (as signals of the run state), and last the end of an INR
// wait.
class StatusWords {
public:
    // poller: told which axes report busy and which INR waits end.
    StatusWords(ControllerState& state, RunState& run, Poller& poller, StatusDisplay& display,
                const ActiveLevels& levels);

    void Apply(const QString& line);

    // A reset ended the pauses.
    void clearPauses();
    // The operator switched outputs: the image the next OUT command sends.
    void setOutputBits(int bits);

private:
    void showLamp(bool& kept, bool lit, LampGroup group, int index);
    void applyBusy(const StatusReading& r, int letterAxis);
    void applyOwnRuns(const StatusReading& r);

    ControllerState& state_;
    RunState& run_;
    Poller& poller_;
    StatusDisplay& display_;
    const ActiveLevels& levels_;
    // What the lamps show, so that only changes reach the display.
    std::array<bool, 2> runLamp_{};
    std::array<bool, 8> inLampX_{};
    std::array<bool, 8> inLampY_{};
    std::array<bool, 16> inLampCN3_{};
};

}  // namespace kx4

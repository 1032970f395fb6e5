#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "ConsoleCommand.h"
#include "SimAxis.h"
#include "SimModel.h"

namespace kx4sim {

// The whole controller: command lines in, reply lines out, time advanced
// by the caller. Knows nothing of ports or clocks.
class SimController {
public:
    enum class PowerOnRun { None, Program, Home };

    explicit SimController(SimModel model, int baud = 9600);

    SimModel model() const { return model_; }
    int axes() const { return axisCount(model_); }
    SimAxis& axis(int index) { return axes_[std::size_t(index)]; }
    const SimAxis& axis(int index) const { return axes_[std::size_t(index)]; }

    // The line rate of the serial interface; SCI changes it.
    int baud() const { return baud_; }
    void setBaud(int baud) { baud_ = baud; }

    // What a register write does: store the value, or (a fault) answer as if
    // it did and keep the old value.
    enum class Writes { Store, Ignore };

    // Acts on one command line (without its CR). Returns the reply line for
    // commands that have one; nullopt for commands that are only acted on
    // and for lines the controller does not understand.
    std::optional<QString> handle(const QString& line, Writes writes = Writes::Store);

    void advance(qint64 ms);

    // Second INR word, bits 0..13: the parallel connector inputs, all high
    // (inactive) at start.
    void setConnectorInputs(quint16 word) { connector_ = word & 0x3FFF; }

    // Applies a console command that concerns the controller itself (inputs,
    // errors, connector, rate); false for the others.
    bool apply(const ConsoleCommand& command);

    // What the controller does by itself at power-on, on every axis. A
    // program run with an empty register 0 stores a short demonstration
    // program first so that the run lasts a while; a home search starts
    // away from home for the same reason.
    void startPowerOnRun(PowerOnRun run);
    void storeDemoProgram(int axis);

private:
    std::vector<int> parseAxes(const QString& text) const;
    bool hasAxis(int axis) const { return axis >= 0 && axis < axes(); }

    std::optional<QString> speed(const QString& args);
    std::optional<QString> registerCommand(const QString& name, const QString& args, Writes writes);
    void jog(const QString& args);
    void preset(const QString& args);
    void program(const QString& name, const QString& args);
    void outputs(const QString& args);

    SimModel model_;
    int baud_;
    std::array<SimAxis, MaxAxes> axes_;
    quint16 connector_ = 0x3F3F;
};

}  // namespace kx4sim

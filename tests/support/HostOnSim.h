#pragma once

#include <QStringList>
#include <memory>

#include "RecordingPrompter.h"
#include "SimProcess.h"
#include "app/ui/Application.h"
#include "link/serial/QtSerialPort.h"

namespace kx4test {

// The program on its real serial port, started against kx4sim on COM1, with
// message boxes recorded instead of shown and no model chosen by hand.
struct HostOnSim {
    SimProcess sim;
    kx4::QtSerialPort port;
    RecordingPrompter prompter;
    std::unique_ptr<kx4::Application> app;

    // Which name COM1 is given: the pseudo-terminal itself, or a symbolic
    // link of this test's own that the simulator removes when it hangs up
    // (pseudo-terminal numbers are reused at once by tests running beside).
    enum class Device { Pty, OwnLink };

    // Starts the simulator with its options and runs the program's start-up.
    bool start(const QStringList& simArguments = {}, Device device = Device::Pty);
};

}  // namespace kx4test

#pragma once

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"

namespace kx4test {

// A host on line to a 2-axis register controller behind a fake port, with
// the factory parameters and no windows.
struct OnLineHost {
    OnLineHost() {
        port.open(QStringLiteral("fake"), 9600);
        host.link.versionHeard();
        host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
    }

    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    kx4::ParameterStore parameters;
    kx4::Host host{port, prompter, parameters};
};

}  // namespace kx4test

#pragma once

#include <QStringList>
#include <memory>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "parameters/ParameterTransfer.h"
#include "parameters/ui/FrmParameter.h"

namespace kx4test {

// A host on a fake port with a register controller behind it and the real
// parameter window; connected unless told otherwise.
struct ParamRig {
    explicit ParamRig(bool connected = true) {
        port.open(QStringLiteral("fake"), 9600);
        if (connected) host.link.versionHeard();
        // As the desktop program does: what the writes tell is shown.
        QObject::connect(&writes, &kx4::ParameterTransfer::told, [this](const kx4::LinkMessage& m) {
            kx4::ShowLinkMessages(prompter, {m});
        });
        window = std::make_unique<kx4::FrmParameter>(host, parameters, writes);
    }

    // Lines written since the last call.
    QStringList takeWritten() {
        QStringList lines = port.written;
        port.written.clear();
        return lines;
    }

    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    kx4::ParameterStore parameters;
    kx4::Host host{port, prompter, parameters};
    kx4::ParameterTransfer writes{host.state,     host.link,         host.poller,
                                  host.registers, host.singleWrites, parameters};
    std::unique_ptr<kx4::FrmParameter> window;
};

}  // namespace kx4test

#pragma once

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "files/ui/DataFiles.h"
#include "operation/ui/FrmMain.h"

// The whole application on a fake port with a 2-axis register controller
// behind it: empty programs but ABS 1,000 at speed 1 in X register 0, the
// factory parameters, and the model chosen without asking.
struct FileMenuRig {
    explicit FileMenuRig(const QString& ver = QStringLiteral("VER KX4S2AU V1.04 AX:2,1")) {
        controller.replyFor[QStringLiteral("VER")] = ver;
        for (const QChar axis : {QChar('X'), QChar('Y')})
            for (int reg = 0; reg < 64; ++reg) controller.setReg(axis, reg, 0xFFFFFFFF);
        controller.setParamBlockDefaults('X');
        controller.setParamBlockDefaults('Y');
        controller.setReg('X', 0, 0x010003E8);  // ABS 1,000 at speed 1
        app.setStyleChooser([] { return QStringLiteral("KX4S2AU"); });
    }
    // Starts the program; what start-up wrote and showed is forgotten.
    bool start() {
        if (!app.Main()) return false;
        port.written.clear();
        prompter.shown.clear();
        return true;
    }
    kx4::FrmMain& main() { return app.frmMain(); }
    kx4::DataFiles& files() { return app.fileMenu().dataFiles(); }

    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    kx4test::RegisterControllerFake controller{port};
    kx4::Application app{port, prompter};
};

#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "app/ui/Application.h"
#include "link/MainDisplay.h"
#include "operation/JogDrive.h"
#include "operation/PanelModel.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/MotionOperation.h"

// The application on a fake port, connected to a controller of the given
// model, with the windows set up for it and polling off (the link label
// stays "Off Line"), so that every line written comes from the test's action.
struct MotionRig {
    explicit MotionRig(const QString& model = QStringLiteral("KX4S2AU"), int commandWait = 1) {
        port.open(QStringLiteral("fake"), 9600);
        app.host.link.versionHeard();
        app.host.dispatcher.setModelName(model);
        app.SetUpWindowsForModel(model);
        app.host.poller.setCommandWait(commandWait);
        main().show();
        port.written.clear();
    }

    kx4::FrmMain& main() { return app.frmMain(); }
    const kx4::ControllerState& state() const { return app.host.state; }
    kx4::RunState& run() { return app.host.run; }
    kx4::ParameterStore& params() { return app.parameters; }
    kx4::PanelModel& model() { return app.panelModel(); }
    kx4::JogDrive& jog() { return app.motion().jog(); }
    kx4::FrmJOY& joystick() { return app.motion().joystick(); }
    QString errorCode() const { return app.host.display.errorCode(); }

    template <typename T = QPushButton>
    T* control(const QString& name) {
        T* found = main().findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QPushButton* joyButton(const QString& name) {
        auto* found = joystick().findChild<QPushButton*>(name);
        if (!found) qFatal("no joystick button %s", qPrintable(name));
        return found;
    }

    void click(const QString& name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton); }
    void release(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton); }
    // A click on the option (its caption; the centre of a stretched button may miss it).
    void select(const QString& radioName) { control<QRadioButton>(radioName)->click(); }

    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    kx4::Application app{port, prompter};
};

// A key event as the desktop delivers it, auto-repeat flag included.
inline void sendKey(QWidget* w, QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

// Locking the working windows during a transfer and giving the focus back.
#include <QtTest>
#include <memory>

#include "link/WorkingWindows.h"

using namespace kx4;

class TestWorkingWindows : public QObject {
    Q_OBJECT
private slots:
    void enableInOrderAndFocusOnlyMainOrEditor();
};

void TestWorkingWindows::enableInOrderAndFocusOnlyMainOrEditor() {
    WorkingWindows windows;
    QStringList calls;
    QObject main, editor, parameter, joystick;
    auto monitor = std::make_unique<QObject>();
    // Each installed window logs "name+" or "name-" when enabled or disabled, and "name focus"
    // when given the focus, so the calls can be compared in order.
    const auto add = [&](WorkingWindows::Role role, QObject* window, const QString& name) {
        windows.install(
            role, window, [&calls, name](bool on) { calls << name + (on ? "+" : "-"); },
            [&calls, name] { calls << name + " focus"; });
    };
    // The install order differs from the role order. The expected log shows EnableWindows going
    // main, editor, parameter, joystick whatever the install order.
    add(WorkingWindows::Joystick, &joystick, "joystick");
    add(WorkingWindows::Parameter, &parameter, "parameter");
    add(WorkingWindows::IoMonitor, monitor.get(), "monitor");
    add(WorkingWindows::Main, &main, "main");
    add(WorkingWindows::ProgramEditor, &editor, "editor");
    monitor.reset();  // a window that is gone is skipped

    windows.EnableWindows(false);
    QCOMPARE(calls, (QStringList{"main-", "editor-", "parameter-", "joystick-"}));

    calls.clear();
    // Focus goes back only to main or editor. Parameter and null produce no call.
    windows.RestoreFocus(&parameter);
    windows.RestoreFocus(nullptr);
    QVERIFY(calls.isEmpty());
    windows.RestoreFocus(&editor);
    windows.RestoreFocus(&main);
    QCOMPARE(calls, (QStringList{"editor focus", "main focus"}));
}

QTEST_GUILESS_MAIN(TestWorkingWindows)
#include "tst_working_windows.moc"

#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

namespace kx4 {

// The working windows that a transfer locks: each window registers itself
// with how to enable it and how to give it the focus. A window that is gone
// (or never registered) is skipped.
class WorkingWindows {
public:
    enum Role { Main, ProgramEditor, Parameter, IoMonitor, Joystick, RoleCount };

    void install(Role role, QObject* window, std::function<void(bool)> setEnabled,
                 std::function<void()> takeFocus);

    // Main window, program editor, parameter window, input/output monitor,
    // joystick window, in that order.
    void EnableWindows(bool enabled);
    // The focus goes back to the main window or the program editor when the
    // handle is theirs; any other handle does nothing.
    void RestoreFocus(const QObject* handle);

private:
    struct Entry {
        QPointer<QObject> window;
        std::function<void(bool)> setEnabled;
        std::function<void()> takeFocus;
    };
    std::array<Entry, RoleCount> entries_;
};

}  // namespace kx4

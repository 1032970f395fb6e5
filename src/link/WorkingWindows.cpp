/*
 * Holds one entry per window role, each with callbacks that enable the window and give it focus.
 * The QPointer becomes null once its window is destroyed, so later calls skip that entry.
 */
#include "link/WorkingWindows.h"

namespace kx4 {

void WorkingWindows::install(Role role, QObject* window, std::function<void(bool)> setEnabled,
                             std::function<void()> takeFocus) {
    entries_[role] = {window, std::move(setEnabled), std::move(takeFocus)};
}

void WorkingWindows::EnableWindows(bool enabled) {
    for (const Entry& entry : entries_)
        if (entry.window && entry.setEnabled) entry.setEnabled(enabled);
}

void WorkingWindows::RestoreFocus(const QObject* handle) {
    if (!handle) return;
    // Only these two roles are searched; the first match takes the focus.
    for (const Role role : {Main, ProgramEditor}) {
        const Entry& entry = entries_[role];
        if (entry.window == handle && entry.takeFocus) {
            entry.takeFocus();
            return;
        }
    }
}

}  // namespace kx4

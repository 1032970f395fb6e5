#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

namespace kx4 {

// One row of a window's table of accessible names: the control by objectName
// ("cmdRun_2"; a part of a composite control as "upSpeed5_0/up"), the name a
// screen reader says and, where the name alone does not tell it, what the
// control does.
struct AccessibleName {
    const char* control;
    const char* name;
    const char* description = nullptr;
};

// The control `path` among the window's own widgets (not those of a window it
// owns), or nullptr.
QWidget* findInWindow(QWidget& window, const QString& path);

// Gives every control of the table its name and description. Value displays
// (labels that show a position, a state or an error, lamps) are also made to
// report what they show as their value. A row naming no control is a fault of
// the table and is reported as a warning.
void nameControls(QWidget& window, std::initializer_list<AccessibleName> table);

// Gives the control its name. A choice box also gets a label tied to it: on
// Linux the accessibility bus names a choice box by the item it shows and
// leaves its name to the label tied to it, which a screen reader speaks first
// ("Speed5 rate of X, combo box, 100"). The tie is a hidden label beside the
// control, so the window's layout is not touched.
void nameControl(QWidget* control, const QString& name);

// Tab moves through the widgets in the order given.
void chainTabOrder(std::initializer_list<QWidget*> order);

}  // namespace kx4

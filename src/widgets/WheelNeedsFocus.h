#pragma once

#include <QObject>

class QWidget;

namespace kx4 {

// Lets a control (a choice box whose change writes to the controller) take
// wheel turns only while it has the keyboard focus. A wheel turn over it on
// the way elsewhere goes to its parent instead, and does not give it the
// focus: the operator clicks or tabs into it first.
class WheelNeedsFocus : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the control; it lives as the control's child.
    static void install(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QWidget* control);
};

}  // namespace kx4

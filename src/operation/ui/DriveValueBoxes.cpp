/*
 * Wires the Speed5 and preset line edits of both axes on the main window. Text changes run the
 * checks, and an event filter handles focus and keys. The Speed5 up-down and its step list write
 * into the box. While typing, a bad value shows an operator error and selects the text, and
 * leaving a box rewrites it in normal form. A stepped, Entered or Tabbed Speed5 value is handed to
 * JogDrive for an axis that is driving.
 */
#include "operation/ui/DriveValueBoxes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "link/Host.h"
#include "link/Units.h"
#include "operation/DriveValues.h"
#include "operation/JogDrive.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "widgets/UpDown.h"

namespace kx4 {

namespace {

// Speed5 steps of the step list's items.
constexpr int kSpeed5Steps[] = {1, 10, 100};

}  // namespace

DriveValueBoxes::DriveValueBoxes(Host& host, FrmMain& frmMain, OperationPanel& panel, JogDrive& jog,
                                 QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel), jog_(jog) {
    // Both axes get the same wiring; the lambdas capture the axis index a.
    for (int a = 0; a < 2; ++a) {
        main_.txtSpeed5[a]->installEventFilter(this);
        main_.txtPulse[a]->installEventFilter(this);
        connect(main_.txtSpeed5[a], &QLineEdit::textChanged, this, [this, a] { Speed5Changed(a); });
        connect(main_.txtPulse[a], &QLineEdit::textChanged, this, [this, a] { PresetChanged(a); });
        UpDown* up = main_.upSpeed5[a];
        up->setRange(int(kSpeed5Min), int(kSpeed5Max));
        // The up-down starts at the box's whole value, or at the minimum when the text gives none.
        up->setValue(int(Speed5Whole(main_.txtSpeed5[a]->text()).value_or(kSpeed5Min)));
        up->setIncrement(kSpeed5Steps[0]);
        connect(up, &UpDown::stepped, this, [this, a](int value) { Speed5Stepped(a, value); });
        connect(main_.cmbSpeedR[a], &QComboBox::activated, this, [this, a] { SpeedRateClick(a); });
    }
}

void DriveValueBoxes::Speed5Changed(int axis) {
    QLineEdit* box = main_.txtSpeed5[axis];
    // A bad value reports its error and falls through to selectAll, so the next keystroke replaces
    // it; an Ok value returns early after syncing the up-down.
    switch (CheckSpeed5(box->text())) {
        case ValueCheck::NotNumber:
            panel_.ShowOperatorError(OperatorError::NotNumber);
            break;
        case ValueCheck::OutOfRange:
            panel_.ShowOperatorError(OperatorError::OutOfRange);
            break;
        case ValueCheck::Ok:
            // The up-down steps from what the box shows.
            main_.upSpeed5[axis]->setValue(int(*Speed5Whole(box->text())));
            return;
    }
    box->selectAll();
}

void DriveValueBoxes::Speed5Left(int axis) {
    QLineEdit* box = main_.txtSpeed5[axis];
    box->setText(NormalisedSpeed5(box->text()));
}

void DriveValueBoxes::PresetChanged(int axis) {
    QLineEdit* box = main_.txtPulse[axis];
    // The preset range comes from the current parameter values for this axis.
    switch (CheckPreset(host_.parameters().paramValues(), axis, box->text())) {
        case ValueCheck::NotNumber:
            panel_.ShowOperatorError(OperatorError::NotNumber);
            break;
        case ValueCheck::OutOfRange:
            panel_.ShowOperatorError(OperatorError::OutOfRange);
            break;
        case ValueCheck::Ok:
            return;
    }
    box->selectAll();
}

void DriveValueBoxes::PresetLeft(int axis) {
    QLineEdit* box = main_.txtPulse[axis];
    box->setText(NormalisedPreset(host_.parameters().paramValues(), axis, box->text()));
}

void DriveValueBoxes::SpeedRateClick(int axis) {
    panel_.ClearErrorDisplay();
    const int index = main_.cmbSpeedR[axis]->currentIndex();
    // The list's index picks a step of 1, 10 or 100; no selection (-1) leaves the step unchanged.
    if (index >= 0 && index < int(std::size(kSpeed5Steps)))
        main_.upSpeed5[axis]->setIncrement(kSpeed5Steps[index]);
}

void DriveValueBoxes::Speed5Stepped(int axis, int value) {
    main_.txtSpeed5[axis]->setText(FormatNumber(value, 0));
    // Setting the text also fires textChanged, so the typing check runs on the stepped value too.
    jog_.SendSpeed5IfDriving(axis);
}

void DriveValueBoxes::entered(QLineEdit* box) {
    panel_.ClearErrorDisplay();
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
}

bool DriveValueBoxes::handleKey(int axis, bool isSpeed5, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain =
        (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    const auto& boxes = isSpeed5 ? main_.txtSpeed5 : main_.txtPulse;
    // Up in the Y box moves to X and Down in the X box moves to Y, skipping a disabled Y box; both
    // keys are consumed either way.
    if (plain && key->key() == Qt::Key_Up && axis == Y) {
        boxes[X]->setFocus();
        return true;
    }
    if (plain && key->key() == Qt::Key_Down && axis == X) {
        if (boxes[Y]->isEnabled()) boxes[Y]->setFocus();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter or Tab in a Speed5 box resends the value to a driving axis without consuming the key.
    if (isSpeed5 && (enter || key->key() == Qt::Key_Tab)) {
        jog_.SendSpeed5IfDriving(axis);
        return false;  // Tab still moves the focus
    }
    // Enter in a preset box normalises it at once, as leaving the box would.
    if (!isSpeed5 && enter) {
        PresetLeft(axis);
        return true;
    }
    return false;
}

bool DriveValueBoxes::eventFilter(QObject* watched, QEvent* event) {
    // Finds which of the four boxes the event belongs to; events for other objects fall through
    // unhandled.
    for (int a = 0; a < 2; ++a) {
        for (const bool isSpeed5 : {true, false}) {
            QLineEdit* box = isSpeed5 ? main_.txtSpeed5[a] : main_.txtPulse[a];
            if (watched != box) continue;
            switch (event->type()) {
                case QEvent::FocusIn:
                    entered(box);
                    break;
                case QEvent::FocusOut:
                    if (isSpeed5)
                        Speed5Left(a);
                    else
                        PresetLeft(a);
                    break;
                case QEvent::KeyPress:
                    return handleKey(a, isSpeed5, event);
                default:
                    break;
            }
            // Only key presses can be consumed; focus events are handled and then passed on.
            return false;
        }
    }
    return false;
}

}  // namespace kx4

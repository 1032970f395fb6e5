/*
 * Connects the main window's buttons to their actions. Each display button clears the error
 * display, the joystick button places the joystick window under itself and brings it forward, and
 * the exit button closes the main window, asking first only when the unsaved-data callback returns
 * false. The callback is required and is checked at construction.
 */
#include "operation/ui/WindowButtons.h"

#include <QPushButton>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

// The distance from the button's top edge down to the joystick window, converted to pixels against
// the main window's metrics.
constexpr int kJoystickBelowButtonTwips = 500;

}  // namespace

WindowButtons::WindowButtons(Host& host, FrmMain& frmMain, OperationPanel& panel, FrmJOY& joystick,
                             std::function<bool()> unsavedData, QObject* parent)
    : QObject(parent),
      host_(host),
      main_(frmMain),
      panel_(panel),
      joystick_(joystick),
      unsavedData_(std::move(unsavedData)) {
    Q_ASSERT(unsavedData_);
    // The exit button is among these, and this clearing is connected before Exit, so Qt runs it
    // first.
    for (QPushButton* b : main_.cmdDsp)
        connect(b, &QPushButton::clicked, &panel_, &OperationPanel::ClearErrorDisplay);
    connect(main_.cmdDsp[FrmMain::DspExit], &QPushButton::clicked, this, &WindowButtons::Exit);
    connect(main_.cmdJOY, &QPushButton::clicked, this, &WindowButtons::ShowJoystick);
}

void WindowButtons::ShowJoystick() {
    panel_.ClearErrorDisplay();
    // The button's top-left in the main window's coordinates is added to the window frame's
    // top-left to give the joystick window's left and top, before the downward offset.
    const QPoint inWindow = main_.cmdJOY->mapTo(&main_, QPoint(0, 0));
    const QPoint origin = main_.frameGeometry().topLeft();
    joystick_.move(origin.x() + inWindow.x(),
                   origin.y() + inWindow.y() + TwipsToPixels(kJoystickBelowButtonTwips, &main_));
    // raise() after show() brings an already open joystick window back to the front.
    joystick_.show();
    joystick_.raise();
}

void WindowButtons::Exit() {
    // When the callback returns true, the window closes with no prompt from here; otherwise only
    // an Ok answer goes on, and the default Cancel or any other answer keeps the program running.
    if (!unsavedData_()) {
        const Answer answer = host_.prompter().show(
            {LoadMessage(145), PromptButtons::OkCancel, PromptIcon::Question, Answer::Cancel, {}});
        if (answer != Answer::Ok) return;
    }
    main_.close();
}

}  // namespace kx4

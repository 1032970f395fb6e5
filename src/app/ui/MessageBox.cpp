/*
 * Turns the program's prompt description into a QMessageBox. It translates the icon, buttons and
 * default answer, and replaces an empty caption with the program title. The box is shown modally
 * over the parent window, and the pressed button is translated back into an Answer.
 */
#include "app/ui/MessageBox.h"

#include <QMessageBox>

namespace kx4 {

namespace {

QMessageBox::Icon toIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Exclamation:
            return QMessageBox::Warning;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Critical:
            return QMessageBox::Critical;
        // None, and any value not listed, give a box with no icon.
        case PromptIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toButton(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
    }
    // A value outside the enum falls back to Ok, here and in toButtons.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons toButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case PromptButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Any result other than the four known buttons yields the caller's fallback.
Answer fromButton(int button, Answer fallback) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return fallback;
    }
}

}  // namespace

Answer MessageBox::show(const Prompt& prompt) {
    QMessageBox box(toIcon(prompt.icon),
                    prompt.caption.isEmpty() ? QString::fromLatin1(kProgramTitle) : prompt.caption,
                    prompt.text, toButtons(prompt.buttons), parent_);
    // An answer for a box that has no Cancel button comes from Escape as the default.
    box.setDefaultButton(toButton(prompt.defaultAnswer));
    const int pressed = box.exec();
    // For an Ok-only box an unknown result still reads as Ok. For any other box it reads as the
    // default answer: for example, a YesNo box whose default is No answers No.
    return fromButton(pressed,
                      prompt.buttons == PromptButtons::Ok ? Answer::Ok : prompt.defaultAnswer);
}

}  // namespace kx4

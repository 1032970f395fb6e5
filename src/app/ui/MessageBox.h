#pragma once

#include <QPointer>
#include <QWidget>

#include "base/Prompter.h"

namespace kx4 {

// The program's message boxes. Every box of ours goes through here. With the
// environment variable KX4_MSGBOX_LOG set to a file, boxes are not shown:
// each text is appended to that file as one line and the box's default button
// is taken (used by the end-to-end tests, which run the program unattended).
class MessageBox : public Prompter {
public:
    static constexpr const char* kProgramTitle = "KX4S1A/S2AU";

    void setParentWindow(QWidget* parent) { parent_ = parent; }
    Answer show(const Prompt& prompt) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace kx4

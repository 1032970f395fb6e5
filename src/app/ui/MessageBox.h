#pragma once

#include <QPointer>
#include <QWidget>

#include "base/Prompter.h"

namespace kx4 {

// The program's message boxes. Every box of ours goes through here, and the
// operator answers each one.
class MessageBox : public Prompter {
public:
    static constexpr const char* kProgramTitle = "KX4S1A/S2AU";

    void setParentWindow(QWidget* parent) { parent_ = parent; }
    Answer show(const Prompt& prompt) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace kx4

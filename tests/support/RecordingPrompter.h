#pragma once

#include <QList>
#include <QStringList>

#include "base/Prompter.h"

namespace kx4test {

// Answers message boxes from a queue (the box's default when the queue is
// empty) and records every text shown.
class RecordingPrompter : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override {
        shown << prompt.text;
        prompts << prompt;
        if (!answers.isEmpty()) return answers.takeFirst();
        return prompt.defaultAnswer;
    }

    QStringList shown;
    QList<kx4::Prompt> prompts;
    QList<kx4::Answer> answers;
};

}  // namespace kx4test

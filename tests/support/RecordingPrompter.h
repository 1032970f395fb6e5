#pragma once

#include <QList>
#include <QStringList>
#include <QTest>

#include "base/Prompter.h"

namespace kx4test {

// Records every message box shown and answers the boxes a test expects: the
// test queues one answer per box it expects, in order. A box with no answer
// queued for it was not expected and fails the test (it is then closed with
// its default button, so the code under test can go on).
class RecordingPrompter : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override {
        shown << prompt.text;
        prompts << prompt;
        if (!answers.isEmpty()) return answers.takeFirst();
        QTest::qFail(
            qPrintable(
                QStringLiteral("a message box the test did not expect: \"%1\"").arg(prompt.text)),
            __FILE__, __LINE__);
        return prompt.defaultAnswer;
    }

    // Expects the next box and closes it with this answer.
    void expect(kx4::Answer answer = kx4::Answer::Ok) { answers << answer; }

    QStringList shown;
    QList<kx4::Prompt> prompts;
    QList<kx4::Answer> answers;
};

}  // namespace kx4test

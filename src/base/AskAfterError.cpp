/*
 * Formats a run-time error as "Error No: n  text" and asks the shared follow-up question. Two
 * prompts are shown in turn, and only the second answer is returned.
 */
#include "base/AskAfterError.h"

#include "base/Messages.h"

namespace kx4 {

QString RunTimeErrorText(const RunTimeError& error) {
    // Number 61 with "Disk full" gives "Error No: 61  Disk full".
    return QStringLiteral("Error No: %1  %2").arg(error.number).arg(error.description);
}

Answer AskAfterError(Prompter& prompter, const RunTimeError& error, int message) {
    // The answer to this box is discarded. The question that follows has No as its default, so
    // Enter does not stop.
    prompter.show({RunTimeErrorText(error), PromptButtons::Ok, PromptIcon::None, Answer::Ok, {}});
    return prompter.show(
        {LoadMessage(message), PromptButtons::YesNo, PromptIcon::Question, Answer::No, {}});
}

}  // namespace kx4

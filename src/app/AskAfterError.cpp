/*
 * Builds the "Error No:" box text and asks the yes/no question after a failed step, showing the
 * critical error box first only when the error number is nonzero.
 */
#include "app/AskAfterError.h"

#include "app/Messages.h"

namespace kx4 {

QString ErrorNumberText(int errorNumber, const QString& description) {
    return QStringLiteral("Error No: %1  %2").arg(errorNumber).arg(description);
}

Answer AskAfterError(Prompter& prompter, int message, int errorNumber, const QString& description) {
    if (errorNumber != 0)
        prompter.inform(ErrorNumberText(errorNumber, description), PromptIcon::Critical);
    return prompter.show(
        {LoadMessage(message), PromptButtons::YesNo, PromptIcon::Question, Answer::No, {}});
}

}  // namespace kx4

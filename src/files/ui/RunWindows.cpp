/*
 * Implements what a transfer run shows on the desktop: progress in a FrmProgBar over the main
 * window, questions and messages through the prompter, and three hooks that, once set, replace the
 * default message boxes or reset the program editor.
 */
#include "files/ui/RunWindows.h"

#include <QApplication>

#include "base/AskAfterError.h"
#include "base/Messages.h"
#include "base/Prompter.h"
#include "files/ui/FrmProgBar.h"

namespace kx4 {

RunWindows::RunWindows(Prompter& prompter, QWidget* mainWindow)
    : prompter_(prompter), mainWindow_(mainWindow) {}

std::unique_ptr<RunProgress> RunWindows::createProgress(CancelToken& cancel) {
    // A new window for each run; if the main window is gone, mainWindow_ is null and the window
    // has no parent.
    return std::make_unique<FrmProgBar>(cancel, mainWindow_);
}

bool RunWindows::continueAfterBadData(const ImageRegister&) {
    const RunTimeError garbled{13, QStringLiteral("Type mismatch")};
    // Yes to kStopUpload stops the run, so any other answer goes on.
    return AskAfterError(prompter_, garbled, kStopUpload) != Answer::Yes;
}

void RunWindows::tell(const QString& text, PromptIcon icon) {
    prompter_.inform(text, icon);
}

QObject* RunWindows::activeWindow() {
    return QApplication::activeWindow();
}

bool RunWindows::continueAfterProgramCheck(const QString& report) {
    if (programCheck_) return programCheck_(report);
    // Without a set window, only OK goes on; any other answer, Cancel by default, stops.
    return prompter_.show({report, PromptButtons::OkCancel, PromptIcon::Exclamation, Answer::Cancel,
                           QStringLiteral("Program Error")}) == Answer::Ok;
}

void RunWindows::showProgramFromStart() {
    // Does nothing until a reset is set.
    if (rowReset_) rowReset_();
}

void RunWindows::showVerifyMismatches(const QList<ImageMismatch>& mismatches) {
    if (verifyReport_) {
        verifyReport_(mismatches);
        return;
    }
    // The fallback joins a heading and one line per mismatch into a single message.
    QStringList lines{QStringLiteral("Verify after download failed:")};
    for (const ImageMismatch& mismatch : mismatches) lines << mismatch.text();
    prompter_.inform(lines.join(QLatin1Char('\n')), PromptIcon::Exclamation);
}

}  // namespace kx4

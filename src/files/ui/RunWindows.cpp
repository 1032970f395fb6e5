#include "files/ui/RunWindows.h"

#include <QApplication>

#include "base/Prompter.h"
#include "files/ui/FrmProgBar.h"

namespace kx4 {

RunWindows::RunWindows(ControllerState& state, Prompter& prompter, QWidget* mainWindow)
    : state_(state), prompter_(prompter), mainWindow_(mainWindow) {}

std::unique_ptr<RunProgress> RunWindows::createProgress() {
    return std::make_unique<FrmProgBar>(state_, mainWindow_);
}

QObject* RunWindows::activeWindow() {
    return QApplication::activeWindow();
}

bool RunWindows::continueAfterProgramCheck(const QString& report) {
    if (programCheck_) return programCheck_(report);
    return prompter_.show({report, PromptButtons::OkCancel, PromptIcon::Exclamation, Answer::Cancel,
                           QStringLiteral("Program Error")}) == Answer::Ok;
}

void RunWindows::showProgramFromStart() {
    if (rowReset_) rowReset_();
}

}  // namespace kx4

#pragma once

#include <QPointer>
#include <functional>

#include "files/TransferRun.h"

class QWidget;

namespace kx4 {

class Prompter;

// What a transfer run shows on the desktop: frmProgBar over the main window,
// the program check's report, and the program editor going back to register 0.
class RunWindows : public TransferRunWindows {
public:
    RunWindows(Prompter& prompter, QWidget* mainWindow);

    std::unique_ptr<RunProgress> createProgress(CancelToken& cancel) override;
    QObject* activeWindow() override;
    bool continueAfterProgramCheck(const QString& report) override;
    bool continueAfterBadData(const ImageRegister& reg) override;
    void tell(const QString& text, PromptIcon icon) override;
    void showProgramFromStart() override;
    void showVerifyMismatches(const QList<ImageMismatch>& mismatches) override;

    // The program error window: given the report, true for "Continue". Until
    // one is set, the report shows in a message box whose OK goes on.
    void setProgramCheckWindow(std::function<bool(const QString& report)> window) {
        programCheck_ = std::move(window);
    }
    // The program editor's reset to register 0 (register box and scroll bar
    // at 0, grid row 1 selected, register 0 in the edit controls).
    void setProgramRowReset(std::function<void()> reset) { rowReset_ = std::move(reset); }
    // The read-back report window. Until one is set, the mismatches show in a
    // message box, one line each.
    void setVerifyReportWindow(std::function<void(const QList<ImageMismatch>&)> window) {
        verifyReport_ = std::move(window);
    }

private:
    Prompter& prompter_;
    QPointer<QWidget> mainWindow_;
    std::function<bool(const QString&)> programCheck_;
    std::function<void()> rowReset_;
    std::function<void(const QList<ImageMismatch>&)> verifyReport_;
};

}  // namespace kx4

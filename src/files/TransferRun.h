#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "base/CancelToken.h"
#include "base/Prompter.h"
#include "files/ControllerImage.h"
#include "files/TransferEngine.h"

namespace kx4 {

class CommandBracket;
class Host;
class ParameterStore;
class ProgramStore;
struct ControllerState;

// What a run moves: parameters, then programs; or one of them.
enum class TransferScope { All, Para, Prg };
// Which axes: X then Y, or one of them.
enum class TransferAxes { All, X, Y };

// Every axis of the model: both on the 2-axis model, X otherwise.
TransferAxes AxesOfModel(const ControllerState& state);
AxisFlags AxisFlagsOf(TransferAxes axes);
bool HasParameters(TransferScope scope);
bool HasPrograms(TransferScope scope);

// The progress window of one run: a stage shows its title and starts the bar
// at 0 of the stage's registers; the run hides it at its end (closing it
// would ask to cancel).
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void startStage(const TransferStage& stage) = 0;
    virtual void advance() = 0;
    virtual void hideWindow() = 0;
};

// What a run shows and asks on the desktop. A run without windows (a
// benchmark) gives a quiet implementation.
class TransferRunWindows {
public:
    virtual ~TransferRunWindows() = default;
    // A new progress window for one run, hidden until its first stage; its
    // Cancel asks the run's token.
    virtual std::unique_ptr<RunProgress> createProgress(CancelToken& cancel) = 0;
    // The window that has the focus now, to give the focus back to at the end.
    virtual QObject* activeWindow() = 0;
    // The report of the program check before a download: true downloads
    // anyway ("Continue"), false ends the run ("Download Cancel").
    virtual bool continueAfterProgramCheck(const QString& report) = 0;
    // Register data that is no value: true goes on ("Do you stop upload?" No).
    virtual bool continueAfterBadData(const ImageRegister& reg) = 0;
    // A message box: why a transfer failed, or what a download writes in
    // place of a value out of its range.
    virtual void tell(const QString& text, PromptIcon icon) = 0;
    // An upload replaced the program table: the editor shows register 0 again.
    virtual void showProgramFromStart() = 0;
    // The read-back after a download found registers that differ.
    virtual void showVerifyMismatches(const QList<ImageMismatch>& mismatches) = 0;
};

// The parts every run works on, and whether a run is going on.
struct TransferParts {
    Host& host;
    ParameterStore& parameters;
    ProgramStore& programs;
    TransferRunWindows& windows;
    bool running = false;
    // A download reads every register it wrote back and compares it.
    bool verifyAfterDownload = false;
};

// One upload or download run of the desktop program from its start to its
// end, around the transfer engine. Starting remembers the active window,
// locks the working windows, stops polling (waiting for the outstanding poll)
// and creates the progress window with the run's own cancel token. Ending,
// whichever way the run went, hides the progress window, restarts polling
// when the link label reads "On Line", unlocks the windows, gives the focus
// back. Only one run at a time: a
// run asked for while another goes on does not start.
class TransferRun : private TransferObserver {
public:
    explicit TransferRun(TransferParts& parts);
    ~TransferRun() override;
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    bool started() const { return started_; }
    TransferEngine& engine() { return *engine_; }
    void hideProgress();
    // Shows why the run failed: the message of an unanswered register. A
    // cancel shows nothing, nor does a lost link, which its own message reported.
    void report(const TransferOutcome& outcome);

    TransferParts& parts() { return parts_; }

private:
    void stageStarted(const TransferStage& stage) override;
    void registerStarted(const ImageRegister& reg) override;
    bool continueAfterBadData(const ImageRegister& reg) override;

    TransferParts& parts_;
    bool started_ = false;
    CancelToken cancel_;
    QPointer<QObject> activeWindow_;
    std::unique_ptr<CommandBracket> bracket_;
    std::unique_ptr<RunProgress> progress_;
    std::unique_ptr<TransferEngine> engine_;
};

}  // namespace kx4

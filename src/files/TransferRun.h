#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "link/TransferProgress.h"

namespace kx4 {

class CommandBracket;
class Host;
class ParameterTransfer;
class ProgramTable;
struct ControllerState;

// What a run moves: parameters, then programs; or one of them.
enum class TransferScope { All, Para, Prg };
// Which axes: X then Y, or one of them.
enum class TransferAxes { All, X, Y };

// Every axis of the model: both on the 2-axis model, X otherwise.
TransferAxes AxesOfModel(const ControllerState& state);
std::vector<int> AxisList(TransferAxes axes);
bool HasParameters(TransferScope scope);
bool HasPrograms(TransferScope scope);

// The progress window of one run: a stage shows its message and starts the
// bar at 0; the run hides it at its end (closing it would ask to cancel).
class RunProgress : public TransferProgress {
public:
    virtual void startStage(int message, int maximum) = 0;
    virtual void hideWindow() = 0;
};

// What a run needs from the windows. A run without windows (a benchmark, a
// command-line tool) gives a quiet implementation.
class TransferRunWindows {
public:
    virtual ~TransferRunWindows() = default;
    // A new progress window for one run, hidden until its first stage.
    virtual std::unique_ptr<RunProgress> createProgress() = 0;
    // The window that has the focus now, to give the focus back to at the end.
    virtual QObject* activeWindow() = 0;
    // The report of the program check before a download: true downloads
    // anyway ("Continue"), false ends the run ("Download Cancel").
    virtual bool continueAfterProgramCheck(const QString& report) = 0;
    // An upload replaced the program table: the editor shows register 0 again.
    virtual void showProgramFromStart() = 0;
};

// The parts every run works on, and whether a run is going on.
struct TransferParts {
    Host& host;
    ParameterTransfer& parameters;
    ProgramTable& programs;
    TransferRunWindows& windows;
    bool running = false;
};

// One upload or download run from its start to its end. Starting clears
// TransferCancel, remembers the active window, locks the working windows,
// stops polling (waiting for the outstanding poll) and creates the progress
// window. Ending, whichever way the run went, hides the progress window,
// restarts polling when the link label reads "On Line", unlocks the windows,
// gives the focus back and clears ParamLoading if the run set it. Only one
// run at a time: a run asked for while another goes on does not start.
class TransferRun {
public:
    explicit TransferRun(TransferParts& parts);
    ~TransferRun();
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    bool started() const { return started_; }

    // A stage: its message, and a maximum of `perAxis` registers per axis of the run.
    void startStage(int message, int perAxis, TransferAxes axes);
    void hideProgress();
    // ParamLoading for the rest of the run.
    void holdParamLoading();
    // One command line and CommandWait; false when the link went away.
    bool send(const QString& line);
    // Why a transfer failed, with the exclamation icon; nothing for an empty text.
    void warn(const QString& message);

    TransferParts& parts() { return parts_; }

private:
    TransferParts& parts_;
    bool started_ = false;
    bool paramLoadingHeld_ = false;
    QPointer<QObject> activeWindow_;
    std::unique_ptr<CommandBracket> bracket_;
    std::unique_ptr<RunProgress> progress_;
};

}  // namespace kx4

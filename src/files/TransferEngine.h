#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "files/ControllerImage.h"

namespace kx4 {

class CancelToken;
class Host;

// A stage of a run, as its progress shows it.
struct TransferStage {
    int message = 0;       // 106 to 109; 0 for the read-back
    QString title;         // the message's text, or "Verify."
    int registers = 0;     // of this stage
    int runRegisters = 0;  // of the whole run
};

// Who watches a run: the desktop's progress window, kx4cli's terminal line.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    virtual void stageStarted(const TransferStage& stage) = 0;
    // Before the register's first attempt.
    virtual void registerStarted(const ImageRegister& reg) = 0;
    // Register data that is not 8 hexadecimal digits: true goes on (the
    // settings of that register stay as they were), false ends the run.
    virtual bool continueAfterBadData(const ImageRegister& reg) = 0;
};

// How a run ended, for the caller to show.
struct TransferOutcome {
    enum Result { Done, Cancelled, Failed, LinkLost, Mismatch };
    Result result = Done;
    int message = 0;  // the message number of a failure: 146, 147
    QString text;     // what to tell the operator; empty when done, cancelled or the link was lost
    std::optional<ImageRegister> stoppedAt;    // the register under way when the run stopped
    std::optional<ImageRegister> lastWritten;  // the last write the controller acknowledged
    QList<ImageWrite> written;                 // every write acknowledged, in order
    QList<ImageMismatch> mismatches;           // the read-back
    bool ok() const { return result == Done; }
};

// The one engine of every upload, download and read-back, for the desktop
// program and kx4cli alike. It moves registers and reports: progress per
// register to its observer, the end as an outcome. It shows nothing and
// changes no store; the caller has the link up and polling stopped.
//
// The run stops before the next register once its cancel token is asked,
// and at once when the link goes away (the outcome then says LinkLost and
// carries no message: whoever saw the link go has said so).
class TransferEngine {
public:
    TransferEngine(Host& host, TransferObserver& observer, const CancelToken& cancel);

    // Reads the parameter block of the axes of paramAxes, then the programs of
    // programAxes (X before Y), into `into`.
    TransferOutcome Upload(AxisFlags paramAxes, AxisFlags programAxes, UploadedData& into);

    // Writes the plan in its order (see DownloadWrites): "SET X" or "SET Y"
    // after the last parameter register of each axis. What was written before
    // a failure stays written; the outcome lists it.
    TransferOutcome Download(const QList<ImageWrite>& plan);

    // Reads back every register of `written` and compares the bits the
    // controller keeps (a parameter's field, a position's 24 bits, a whole
    // program register). A difference ends as Mismatch.
    TransferOutcome Verify(const QList<ImageWrite>& written);

private:
    bool stopRequested() const;
    void startStage(int message, const QString& title, int registers);
    TransferOutcome stopped(const ImageRegister& at, int noResponseMessage) const;
    TransferOutcome read(const QList<ImageRegister>& plan, UploadedData& into);
    // Register i of a read plan, after draining what came before a new block
    // and telling the observer: nothing when its data came, else how the run stopped.
    std::optional<TransferOutcome> readRegister(const QList<ImageRegister>& plan, qsizetype i,
                                                QString* data);
    bool sendSet(int axis);

    Host& host_;
    TransferObserver& observer_;
    const CancelToken& cancel_;
    int runRegisters_ = 0;
};

}  // namespace kx4

#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "files/TransferEngine.h"

namespace kx4cli {

// Progress of a transfer on standard error: a bar (registers done of the
// run's total, rate, time left) when it is a terminal, one line per stage
// otherwise, nothing when quiet.
class CliProgress {
public:
    enum class Style { Bar, Lines, Quiet };
    static Style StyleFor(bool quiet, FILE* stream);

    CliProgress(Style style, FILE* stream);

    // A run begins: its own count and clock.
    void startRun();
    // A stage begins: its title and the run's count of registers.
    void stageStarted(const kx4::TransferStage& stage);
    // One more register under way.
    void step();
    // Ends the bar's line before anything else is printed.
    void finish();
    // One line of its own; the bar is drawn again after it.
    void note(const QString& line);

    int registersDone() const { return done_; }
    double seconds() const { return clock_.isValid() ? clock_.elapsed() / 1000.0 : 0.0; }

private:
    void draw();

    Style style_;
    FILE* stream_;
    QElapsedTimer clock_;
    QElapsedTimer lastDraw_;
    QString title_;
    int done_ = 0;
    int total_ = 0;
    bool barShown_ = false;
};

}  // namespace kx4cli

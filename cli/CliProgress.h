#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "files/ControllerImage.h"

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
    kx4::ImageRunHooks hooks(const std::function<void(const kx4::ImageRegister&)>& eachRegister);
    // Ends the bar's line before anything else is printed.
    void finish();
    // One line of its own; the bar is drawn again after it.
    void note(const QString& line);

    int registersDone() const { return done_; }
    double seconds() const { return clock_.isValid() ? clock_.elapsed() / 1000.0 : 0.0; }

private:
    void stageStarted(const kx4::ImageStage& stage);
    void step();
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

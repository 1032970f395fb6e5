/*
 * Reports transfer progress on a stream in the style StyleFor picks: nothing when quiet, a redrawn
 * bar on a terminal, or one line per stage otherwise. startRun resets the clock and counts,
 * stageStarted sets the stage's total, step counts registers, and finish ends a drawn bar with a
 * newline so later text starts on a fresh line.
 */
#include "CliProgress.h"

#include <unistd.h>

namespace kx4cli {

namespace {

constexpr int kBarWidth = 24;
constexpr int kRedrawMs = 100;

// Rounds to whole seconds and shows minutes with two-digit seconds: 125.6 s becomes 126, shown as
// 2:06.
QString clockText(double seconds) {
    const int s = int(seconds + 0.5);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

CliProgress::Style CliProgress::StyleFor(bool quiet, FILE* stream) {
    if (quiet) return Style::Quiet;
    return ::isatty(::fileno(stream)) ? Style::Bar : Style::Lines;
}

CliProgress::CliProgress(Style style, FILE* stream) : style_(style), stream_(stream) {}

void CliProgress::startRun() {
    finish();
    clock_.start();
    done_ = 0;
    total_ = 0;
}

void CliProgress::stageStarted(const kx4::TransferStage& stage) {
    total_ = stage.runRegisters;
    title_ = stage.title;
    if (style_ == Style::Lines) {
        std::fprintf(stream_, "%s %d registers\n", qPrintable(stage.title), stage.registers);
        std::fflush(stream_);
    }
    if (style_ == Style::Bar) draw();
}

void CliProgress::step() {
    ++done_;
    if (style_ != Style::Bar) return;
    // Redraws at most once per kRedrawMs, but the last register always draws so the bar ends full.
    if (lastDraw_.isValid() && lastDraw_.elapsed() < kRedrawMs && done_ < total_) return;
    draw();
}

void CliProgress::draw() {
    lastDraw_.start();
    // For 30 of 120 registers, 30 * 24 / 120 = 6 marks; a zero total gives an empty bar instead of
    // a division by zero.
    const int filled = total_ > 0 ? done_ * kBarWidth / total_ : 0;
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('-'));
    const double elapsed = seconds();
    QString rate = QStringLiteral("-- reg/s"), left = QStringLiteral("--:--");
    // Rate and time left appear only after 0.2 s and at least one register, so no estimate rests
    // on a tiny interval.
    if (elapsed > 0.2 && done_ > 0) {
        const double perSecond = done_ / elapsed;
        rate = QStringLiteral("%1 reg/s").arg(perSecond, 0, 'f', 1);
        left = clockText((total_ - done_) / perSecond);
    }
    // \r returns to the start of the line and \033[K clears it, so each draw overwrites the one
    // before.
    std::fprintf(stream_, "\r\033[K%-20s [%s] %d/%d  %s  %s left", qPrintable(title_),
                 qPrintable(bar), done_, total_, qPrintable(rate), qPrintable(left));
    std::fflush(stream_);
    barShown_ = true;
}

void CliProgress::finish() {
    if (!barShown_) return;
    std::fprintf(stream_, "\n");
    std::fflush(stream_);
    barShown_ = false;
}

// Any bar is ended first so the note gets its own line.
void CliProgress::note(const QString& line) {
    if (style_ == Style::Quiet) return;
    finish();
    std::fprintf(stream_, "%s\n", qPrintable(line));
    std::fflush(stream_);
}

}  // namespace kx4cli

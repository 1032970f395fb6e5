// The live trend's cost: positions and speeds of both axes fed at 32 polls a
// second, as the poll replies show them, first with the trend window closed,
// then open on ten minutes of recorded motion. Prints the CPU time of each
// stretch as a share of one core, what the open window adds, its repaints
// per poll and the memory of the rings.
//
//   bench_trend_window [seconds]      (10 s per stretch by default)
#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "base/Prompter.h"
#include "link/StatusDisplay.h"
#include "operation/TrendBuffer.h"
#include "operation/TrendRecorder.h"
#include "operation/ui/FrmTrend.h"
#include "widgets/PlotView.h"

namespace {

class SilentPrompter : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(prompt.text));
        return prompt.defaultAnswer;
    }
};

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Feeds polls for `seconds` and returns {CPU share of one core, polls}.
std::pair<double, int> feed(kx4::StatusDisplay& status, double seconds) {
    int polls = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double x = 20000 * std::sin(polls / 200.0);
        status.setPosition(0, QString::number(x, 'f', 0));
        status.setPosition(1, QString::number(-x / 2, 'f', 0));
        status.setSpeed(0, QString::number(std::abs(x) / 4, 'f', 0));
        status.setSpeed(1, QString::number(std::abs(x) / 8, 'f', 0));
        status.showLamp(kx4::LampGroup::Run, 0, (polls / 100) % 2 == 0);
        ++polls;
    });
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    timer.start(1000 / kx4::TrendBuffer::kPollsPerSecond);
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return {(cpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000), polls};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(1.0, QString(argv[1]).toDouble()) : 10.0;

    kx4::StatusDisplay status;
    kx4::TrendBuffer buffer;
    kx4::TrendRecorder recorder(status, buffer);
    SilentPrompter prompter;
    kx4::FrmTrend window(buffer, recorder, prompter);
    // Ten minutes already recorded, so the window draws a full trend.
    for (int i = 0; i < kx4::TrendBuffer::kCapacity; ++i) {
        const double t = -kx4::TrendBuffer::kSpanSeconds + i / 32.0;
        for (int axis = 0; axis < 2; ++axis) {
            buffer.addPosition(axis, t, 20000 * std::sin(i / 200.0) / (axis + 1));
            buffer.setSpeed(axis, i % 4000);
        }
        buffer.setRunning(0, t, (i / 300) % 2 == 0);
    }

    const auto [closedCpu, closedPolls] = feed(status, seconds);
    window.show();
    PaintCounter counter;
    window.plotPosition->installEventFilter(&counter);
    QApplication::processEvents();
    const auto [openCpu, openPolls] = feed(status, seconds);

    std::printf("polls per second:            %.1f closed, %.1f open\n", closedPolls / seconds,
                openPolls / seconds);
    std::printf("CPU, trend window closed:    %.2f %% of a core\n", 100 * closedCpu);
    std::printf("CPU, trend window open:      %.2f %% of a core\n", 100 * openCpu);
    std::printf("CPU added by the open window: %.2f %% of a core\n", 100 * (openCpu - closedCpu));
    std::printf("repaints per poll:           %.2f (position plot)\n",
                double(counter.paints) / openPolls);
    std::printf("samples kept per axis:       %d\n", buffer.count(0));
    std::printf("memory of ten minutes of both axes: %zu bytes (%.2f MB)\n",
                kx4::TrendBuffer::memoryBytes(), kx4::TrendBuffer::memoryBytes() / 1048576.0);
    return 0;
}

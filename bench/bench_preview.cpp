// The program preview's cost: computing the motion of both axes from the
// table and painting the position plot and the X-Y path.
//
//   QT_QPA_PLATFORM=offscreen bench_preview [ROUNDS]     (default 50)
//
// "64 rows" fills all 64 registers of both axes with moves (ABS and INC with
// post timers, X with and without Both); "looping" is a program of nested
// repeats that runs into the step limit, then jumps back: the worst case.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>

#include "link/ControllerState.h"
#include "program/ProgramPreview.h"
#include "program/ProgramTable.h"
#include "widgets/PlotView.h"

using namespace kx4;

namespace {

// Writes the texts into consecutive fields of one register row of the axis, starting at field 0;
// fields past the end of the list keep what they held.
void put(ProgramTable& table, int axis, int reg, const QStringList& cells) {
    for (int f = 0; f < cells.size(); ++f) table.setCell(reg, ProgramColumn(axis, f), cells[f]);
}

// Values cycle with the register number: for reg 5, X is INC (5 % 3 is nonzero) to (5 % 7 - 3) *
// 1000 = 2000 at speed 5 % 4 + 1 = 2, timer 1, Both 1, and Y is INC (5 % 2) to (5 % 5 - 2) * 700 =
// -1400 at speed 2, with "1" and "0" in its last two fields.
void fillMoves(ProgramTable& table) {
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg) {
        const QString speed = QString::number(reg % 4 + 1), timer = QString::number(reg % 4);
        const QString both = QString::number(reg % 2);
        put(table, X, reg,
            QStringList{reg % 3 ? "INC" : "ABS", QString::number((reg % 7 - 3) * 1000), speed,
                        timer, "0", both});
        put(table, Y, reg,
            QStringList{reg % 2 ? "INC" : "ABS", QString::number((reg % 5 - 2) * 700), speed, "1",
                        "0"});
    }
}

void fillLooping(ProgramTable& table) {
    for (const int axis : {int(X), int(Y)}) {
        // X's rows get a Both field of "0"; for Y the same position receives an empty text.
        const QString b = axis == X ? "0" : QString();
        // Two nested repeats of 255 around a move out and back, closed by two RPE rows, then a
        // jump to register 0, so the program never ends by itself.
        QList<QStringList> rows = {{"REP", "255"},
                                   {"REP", "255"},
                                   {"INC", "10", "4", "0", "0", b},
                                   {"INC", "-10", "4", "0", "0", b},
                                   {"RPE"},
                                   {"RPE"},
                                   {"JMP", "0"}};
        for (int reg = 0; reg < rows.size(); ++reg) put(table, axis, reg, rows[reg]);
    }
}

// Takes the list by value so sorting leaves the caller's samples in order; with an even count the
// upper of the two middle values is returned, and an empty list gives 0.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Each round is timed in two parts: computing the preview, then handing the data to both plots and
// painting them into one image. The medians of each part are printed, and the counts come from the
// last round's preview.
void measure(const QString& name, const ProgramTable& table, int rounds, QTextStream& out) {
    const ControllerState state(QStringLiteral("KX4S2AU"));
    const ParamValues values = defaultParamValues();
    QList<double> compute, paint;
    ProgramPreview preview;
    PlotView timePlot, pathPlot;
    timePlot.resize(640, 240);
    pathPlot.resize(320, 320);
    pathPlot.setEqualScale(true);
    QImage image(640, 320, QImage::Format_ARGB32_Premultiplied);
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        preview = ComputeProgramPreview(table, state, values);
        compute << timer.nsecsElapsed() / 1e6;

        PlotLines lines, path;
        path.rising = false;
        // Each point's tag is its row number, so a highlight tag of 3 refers to the points of
        // register 3.
        PlotLine line{QStringLiteral("X"), {}, {}};
        for (const PreviewSample& s : preview.axes[X].samples) {
            line.points << QPointF(s.time, s.position);
            line.tags << s.row;
        }
        lines.lines = {line};
        PlotLine xy{QStringLiteral("X-Y"), {}, {}};
        for (const PreviewPathPoint& p : preview.path) {
            xy.points << p.at;
            xy.tags << p.row;
        }
        path.lines = {xy};
        // Restarting here leaves the conversion of samples into plot lines out of both figures.
        timer.start();
        timePlot.setData(&lines);
        timePlot.setHighlightTag(3);
        timePlot.dataChanged();
        pathPlot.setData(&path);
        pathPlot.setHighlightTag(3);
        pathPlot.dataChanged();
        QPainter painter(&image);
        timePlot.render(&painter);
        pathPlot.render(&painter);
        painter.end();
        paint << timer.nsecsElapsed() / 1e6;
        // lines and path are locals of this round, so the plots' pointers to them are cleared
        // before they go out of scope.
        timePlot.setData(nullptr);
        pathPlot.setData(nullptr);
    }
    out << name << ": " << preview.axes[X].samples.size() << " + " << preview.axes[Y].samples.size()
        << " samples, " << preview.path.size() << " path points, " << preview.axes[X].marks.size()
        << " marks on X\n";
    out << "  compute median " << QString::number(median(compute), 'f', 3)
        << " ms, paint (data, X plot, path) median " << QString::number(median(paint), 'f', 3)
        << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A zero or non-numeric argument reads as 0 and is raised to 1 round; without an argument 50
    // rounds run.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QTextStream out(stdout);
    out << "program preview, " << rounds << " rounds\n";
    ProgramTable moves;
    fillMoves(moves);
    measure(QStringLiteral("64 rows per axis"), moves, rounds, out);
    ProgramTable looping;
    fillLooping(looping);
    measure(QStringLiteral("looping (step limit)"), looping, rounds, out);
    return 0;
}

// Filling the program table of both axes from decoded register values, as an
// upload does, with and without a grid view on it.
//
//   bench_program_table [ROUNDS]     (default 200)
//
// Each round decodes 2 x 64 register texts and stores them; rounds alternate
// between two programs so that every cell changes every time. "per cell"
// writes the same cells one by one instead, for comparison.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTextStream>
#include <algorithm>

#include "link/ControllerState.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramTransfer.h"

using namespace kx4;

namespace {

using Registers = std::array<std::array<QString, ProgramTable::kRegisters>, 2>;

// A program that uses every command, shifted by `variant` so two variants differ in each row.
Registers program(int variant) {
    const quint32 values[] = {0x7F000000u, 0x000003E8u, 0xC0000000u, 0xF1000000u,
                              0xC2020011u, 0xC38A0000u, 0xC40001F4u, 0xC500003Fu,
                              0xC6030000u, 0xC7000000u, 0xC80005DCu, 0xDF000000u};
    Registers texts;
    for (int axis = 0; axis < 2; ++axis)
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg) {
            const quint32 value = values[(reg + variant) % 12] + (variant ? 1 : 0);
            texts[axis][reg] =
                QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
        }
    return texts;
}

void fill(const ControllerState& state, ProgramTable& table, const Registers& texts) {
    ProgramUploadTable upload;
    for (int axis = 0; axis < 2; ++axis)
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
            upload[axis][reg] = DecodeProgramRegister(texts[axis][reg]);
    for (int axis = 0; axis < 2; ++axis)
        StoreUploadedAxis(state, defaultParamValues(), table, axis, upload);
}

void fillPerCell(ProgramTable& table, const Registers& texts) {
    for (int axis = 0; axis < 2; ++axis)
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg) {
            const ProgramRow row = UploadedRowCells(defaultParamValues(), axis,
                                                    DecodeProgramRegister(texts[axis][reg]));
            for (int f = 0; f < ProgramFieldCount(axis, true); ++f)
                table.setCell(reg, ProgramColumn(axis, f), row.field(f));
        }
}

struct Figures {
    double median = 0;
    double worst = 0;
};

template <typename Fill>
Figures timeRounds(int rounds, QTableView* view, Fill fillOnce) {
    const Registers programs[2] = {program(0), program(1)};
    QList<double> ms;
    QElapsedTimer clock;
    for (int r = 0; r < rounds; ++r) {
        clock.start();
        fillOnce(programs[r % 2]);
        if (view) {
            QCoreApplication::processEvents();
            view->viewport()->repaint();  // the grid painted with the new texts
        }
        ms << clock.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.last()};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = qMax(1, app.arguments().value(1, QStringLiteral("200")).toInt());
    const ControllerState state(QStringLiteral("KX4S2AU"));
    ProgramTable table;
    QTextStream out(stdout);
    const auto print = [&](const char* what, const Figures& f) {
        out << QStringLiteral("%1  median %2 ms  worst %3 ms\n")
                   .arg(QString::fromLatin1(what), -24)
                   .arg(f.median, 8, 'f', 3)
                   .arg(f.worst, 8, 'f', 3);
    };
    out << "program table fill, 64 registers x 2 axes, " << rounds << " rounds\n";
    const auto bulk = [&](const Registers& texts) { fill(state, table, texts); };
    const auto perCell = [&](const Registers& texts) { fillPerCell(table, texts); };
    print("model only", timeRounds(rounds, nullptr, bulk));

    QTableView view;
    view.setModel(&table);
    view.resize(900, 420);
    view.show();
    QCoreApplication::processEvents();
    print("with grid view", timeRounds(rounds, &view, bulk));
    print("with grid view, per cell", timeRounds(rounds, &view, perCell));
    return 0;
}

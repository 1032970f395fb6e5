// The preview of a program: each axis's position against time, estimated
// from the table and the parameters, and the X-Y path of the 2-axis model.
// With the factory parameters a speed n of the table means drive speed n x 10
// pulses/s (100, 1000, 10000, 80000), the start speed 500 pulses/s and both
// ramps 500000 pulses/s per second; one user unit is one pulse.
#include <QtTest>

#include "link/ControllerState.h"
#include "program/ProgramPreview.h"
#include "program/ProgramTable.h"

using namespace kx4;

namespace {

const QString kTwoAxis = QStringLiteral("KX4S2AU");
const QString kOneAxis = QStringLiteral("KX4S1AU");

ControllerState stateOf(const QString& model) {
    return ControllerState(model);
}

// Rows as "Command|Data|Speed|Timer|End P|Both", from register 0 on.
void fill(ProgramTable& table, int axis, const QStringList& rows) {
    for (int reg = 0; reg < rows.size(); ++reg) {
        const QStringList cells = rows[reg].split(QLatin1Char('|'));
        // ProgramColumn maps the axis and field index to a table column; fields past the split
        // list are not set.
        for (int f = 0; f < cells.size(); ++f) table.setCell(reg, ProgramColumn(axis, f), cells[f]);
    }
}

// Lists the mark kinds of a run in order, for comparison with the expected kinds.
QList<int> kindsOf(const AxisPreview& axis) {
    QList<int> kinds;
    for (const PreviewMark& m : axis.marks) kinds << int(m.kind);
    return kinds;
}

// Mark kinds as ints, to fit the QList<int> column.
constexpr int kLoop = int(PreviewMarkKind::Loop);
constexpr int kNotTaken = int(PreviewMarkKind::JumpNotTaken);
constexpr int kRefused = int(PreviewMarkKind::Refused);
constexpr int kCapped = int(PreviewMarkKind::Capped);

}  // namespace

class TestProgramPreview : public QObject {
    Q_OBJECT
private slots:
    void axisRun_data();
    void axisRun();
    void samplesRiseAndCarryTheirRow();
    void refusedRowShowsTheChecksText();
    void oneAxisModelRunsXAlone();
    void jointMoveIsAStraightPath_data();
    void jointMoveIsAStraightPath();
    void scaleConvertsToUserUnits();
};

void TestProgramPreview::axisRun_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<double>("endPosition");
    QTest::addColumn<double>("endTime");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<int>("markRow");  // the row of the first mark
    using L = QList<int>;
    const QString two = kTwoAxis;
    // 1000 pulses at 1000 pulses/s: 1 ms up, 1 ms down, 0.75 pulses on each ramp.
    QTest::newRow("INC trapezoid")
        << two << int(X) << QStringList{"INC|1,000|2|0|0|0"} << 1000.0 << 1.0005 << 1 << L{} << -1;
    // Too short to reach 80000 pulses/s: a triangle peaking at sqrt(500250000).
    QTest::newRow("ABS triangle") << two << int(X) << QStringList{"ABS|1000|4|0|0|0"} << 1000.0
                                  << 0.0874652 << 1 << L{} << -1;
    // Each 500-pulse move takes 0.002 s on the ramps plus 498.5 / 1000 s, 0.5005 s in all. Two of
    // them make 1.001 s, so Timer 3 adds 1 s.
    QTest::newRow("ABS back and forth, post timer 3")
        << two << int(X) << QStringList{"ABS|500|2|3|0|0", "ABS|0|2|0|0|0"} << 0.0 << 2.001 << 2
        << L{} << -1;
    // This is the trapezoid's 1.0005 s plus 0.01 s for Timer 1; End P leaves the time unchanged.
    QTest::newRow("negative INC") << two << int(X) << QStringList{"INC|-1000|2|1|1|0"} << -1000.0
                                  << 1.0105 << 1 << L{} << -1;
    // TIM counts milliseconds: 1,500 gives a flat 1.5 s and no move.
    QTest::newRow("TIM is flat") << two << int(X) << QStringList{"TIM|1,500", "END"} << 0.0 << 1.5
                                 << 0 << L{} << -1;
    // Home at the home search high speed, 10000 pulses/s.
    QTest::newRow("HOM moves to 0")
        << two << int(X) << QStringList{"INC|1000|2|0|0|0", "HOM||||0|0"} << 0.0 << 1.11855 << 2
        << L{} << -1;
    // Three 100-pulse moves at 10000 pulses/s never reach speed. Each peaks at sqrt(250000 +
    // 500000 x 100), about 7088.7, and takes 2 x 6588.7 / 500000 s, so 3 x 0.0263549 = 0.0790646
    // s.
    QTest::newRow("REP block unrolled")
        << two << int(X) << QStringList{"REP|3", "INC|100|3|0|0|0", "RPE", "END"} << 300.0
        << 0.0790646 << 3 << L{} << -1;
    // Two times three repeats of a 1-pulse move at 100 pulses/s, 0.01 s each, give 6 pulses in
    // 0.06 s.
    QTest::newRow("nested REP") << two << int(Y)
                                << QStringList{"REP|2", "REP|3", "INC|1|1|0|0", "RPE", "RPE"} << 6.0
                                << 0.06 << 6 << L{} << -1;
    // The backward jump is followed once, so the 10-pulse move runs twice; then a loop mark on the
    // JMP row stops the run.
    QTest::newRow("JMP followed once, then a loop mark")
        << two << int(X) << QStringList{"INC|10|1|0|0|0", "JMP|0"} << 20.0 << 0.2 << 2 << L{kLoop}
        << 1;
    // The jump skips the 999-pulse row, and row 3 runs; row 4 is free, so the run ends at 10
    // pulses.
    QTest::newRow("JMP forward is no loop")
        << two << int(X) << QStringList{"JMP|3", "INC|999|1|0|0|0", "END", "INC|10|1|0|0|0"} << 10.0
        << 0.1 << 1 << L{} << -1;
    // IJP is never taken in the preview: the run falls through to rows 1 and 2 and marks row 0.
    QTest::newRow("IJP drawn as not taken")
        << two << int(X) << QStringList{"IJP|2-4", "INC|10|1|0|0|0", "END", "", "INC|999|1|0|0|0"}
        << 10.0 << 0.1 << 1 << L{kNotTaken} << 0;
    // A refused row is marked at its own row and stops the run before the rows after it.
    QTest::newRow("refused row ends the run")
        << two << int(X) << QStringList{"INC|10|1|0|0|0", "INC|abc|1|0|0|0", "INC|5|1|0|0|0"}
        << 10.0 << 0.1 << 1 << L{kRefused} << 1;
    // TIM 100 gives 0.1 s, then the ABS row with an empty Timer is refused.
    QTest::newRow("move without its items is refused")
        << two << int(X) << QStringList{"TIM|100", "ABS|10|1|0||0"} << 0.0 << 0.1 << 0
        << L{kRefused} << 1;
    QTest::newRow("free register ends the run")
        << two << int(X) << QStringList{"INC|10|1|0|0|0", "", "INC|5|1|0|0|0"} << 10.0 << 0.1 << 1
        << L{} << -1;
    QTest::newRow("NOP OUT OTP take no time")
        << two << int(X) << QStringList{"NOP", "OUT|0-1", "OTP|0-500", "END"} << 0.0 << 0.0 << 0
        << L{} << -1;
    // 255 x 255 passes are cut off with a Capped mark; NOP takes no time, so the time stays 0.
    QTest::newRow("endless repeats are capped")
        << two << int(Y) << QStringList{"REP|255", "REP|255", "NOP", "RPE", "RPE"} << 0.0 << 0.0
        << 0 << L{kCapped} << -1;
    QTest::newRow("1-axis model: X")
        << kOneAxis << int(X) << QStringList{"INC|10|1|0|0"} << 10.0 << 0.1 << 1 << L{} << -1;
}

void TestProgramPreview::axisRun() {
    QFETCH(QString, model);
    QFETCH(int, axis);
    QFETCH(QStringList, rows);
    QFETCH(double, endPosition);
    QFETCH(double, endTime);
    QFETCH(int, moves);
    QFETCH(QList<int>, marks);
    QFETCH(int, markRow);
    ProgramTable table;
    fill(table, axis, rows);
    const ProgramPreview preview =
        ComputeProgramPreview(table, stateOf(model), defaultParamValues());
    const AxisPreview& run = preview.axes[axis];
    // The first sample is the start, time 0 at position 0, even when nothing moves.
    QVERIFY(!run.samples.isEmpty());
    QCOMPARE(run.samples.first().time, 0.0);
    QCOMPARE(run.samples.first().position, 0.0);
    // Position is compared within 1e-9 and time within 1e-6, so the expected times above are
    // rounded values.
    QVERIFY2(qAbs(run.samples.last().position - endPosition) < 1e-9,
             qPrintable(QString::number(run.samples.last().position)));
    QVERIFY2(qAbs(run.samples.last().time - endTime) < 1e-6,
             qPrintable(QString::number(run.samples.last().time, 'g', 10)));
    QCOMPARE(run.moves, moves);
    QCOMPARE(kindsOf(run), marks);
    if (markRow >= 0) QCOMPARE(run.marks.first().row, markRow);
    // The other axis has no program in these tables.
    QVERIFY(!preview.axes[1 - axis].ran);
}

void TestProgramPreview::samplesRiseAndCarryTheirRow() {
    ProgramTable table;
    // Rows 0 to 2 take time and END adds none, so later samples carry exactly rows 0, 1 and 2.
    fill(table, X, {"INC|1000|3|2|0|0", "TIM|200", "ABS|-300|2|0|0|0", "END"});
    const AxisPreview run =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues()).axes[X];
    QSet<int> rows;
    for (int i = 1; i < run.samples.size(); ++i) {
        // Times must rise strictly after the first sample.
        QVERIFY(run.samples[i].time > run.samples[i - 1].time);
        rows << run.samples[i].row;
    }
    QCOMPARE(rows, (QSet<int>{0, 1, 2}));
    // A move never overshoots: positions stay between its ends.
    for (const PreviewSample& s : run.samples) QVERIFY(s.position >= -300 && s.position <= 1000);
}

void TestProgramPreview::refusedRowShowsTheChecksText() {
    ProgramTable table;
    // JMP 64 points past the last register, so the checks refuse row 1 after the move has reached
    // 10.
    fill(table, X, {"INC|10|1|0|0|0", "JMP|64"});
    const AxisPreview run =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues()).axes[X];
    QCOMPARE(run.marks.size(), 1);
    QCOMPARE(run.marks[0].tooltip, QStringLiteral("Please input number within the limits."));
    QCOMPARE(run.marks[0].position, 10.0);
    // Putting a letter in the data switches the refusal to the not-a-number text.
    table.setCell(1, ProgramColumn(X, 1), QStringLiteral("x"));
    const AxisPreview again =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues()).axes[X];
    QCOMPARE(again.marks[0].tooltip, QStringLiteral("Please input number."));
}

void TestProgramPreview::oneAxisModelRunsXAlone() {
    ProgramTable table;
    // Both stays empty: the 1-axis model has no such cell; the 2-axis one
    // refuses the row without it.
    fill(table, X, {"INC|10|1|0|0"});
    fill(table, Y, {"INC|20|1|0|0"});
    const ProgramPreview one =
        ComputeProgramPreview(table, stateOf(kOneAxis), defaultParamValues());
    // On the one-axis model Y does not run and keeps only its start sample, and no X-Y path is
    // drawn.
    QVERIFY(!one.twoAxis);
    QVERIFY(one.axes[X].ran);
    QVERIFY(!one.axes[Y].ran);
    QCOMPARE(one.axes[Y].samples.size(), 1);
    QVERIFY(one.path.isEmpty());
    const ProgramPreview two =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues());
    // On the two-axis model X is refused for its empty Both cell, so the path ends at X 0, Y 20; a
    // Both of 0 lets X reach 10.
    QVERIFY(two.axes[Y].ran);
    QCOMPARE(two.axes[X].marks.size(), 1);
    QCOMPARE(two.path.last().at, QPointF(0, 20));
    table.setCell(0, ProgramColumns::kBothX, QStringLiteral("0"));
    const ProgramPreview both =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues());
    QCOMPARE(both.path.last().at, QPointF(10, 20));
}

void TestProgramPreview::jointMoveIsAStraightPath_data() {
    QTest::addColumn<QString>("both");
    QTest::addColumn<bool>("straight");
    QTest::newRow("separate moves bend") << "0" << false;
    QTest::newRow("joint move is straight") << "1" << true;
}

void TestProgramPreview::jointMoveIsAStraightPath() {
    QFETCH(QString, both);
    QFETCH(bool, straight);
    ProgramTable table;
    // X takes about 1 s, Y a tenth of that.
    fill(table, X, {"INC|1000|2|0|0|" + both, "END"});
    fill(table, Y, {"INC|1000|3|0|0", "END"});
    const ProgramPreview preview =
        ComputeProgramPreview(table, stateOf(kTwoAxis), defaultParamValues());
    // The path counts as straight when every point stays within one pulse of x = y. With separate
    // moves Y finishes in about a tenth of the time and pulls the path off that line.
    QCOMPARE(preview.path.first().at, QPointF(0, 0));
    QCOMPARE(preview.path.last().at, QPointF(1000, 1000));
    bool offDiagonal = false;
    for (const PreviewPathPoint& p : preview.path) {
        offDiagonal |= qAbs(p.at.x() - p.at.y()) > 1;
        // Every path point after the origin must come from row 0.
        if (p.at != QPointF(0, 0)) QCOMPARE(p.row, 0);
    }
    QCOMPARE(offDiagonal, !straight);
}

void TestProgramPreview::scaleConvertsToUserUnits() {
    // 2 pulses per unit: 500 units are 1000 pulses, the same time as 1000 at 1/1.
    ProgramTable table;
    fill(table, X, {"INC|500|2|0|0|0"});
    ParamValues values = defaultParamValues();
    values[X][18] = 2000;
    const AxisPreview run = ComputeProgramPreview(table, stateOf(kTwoAxis), values).axes[X];
    // The last position reads in user units, not pulses, while the time matches the 1000-pulse
    // trapezoid.
    QCOMPARE(run.samples.last().position, 500.0);
    QVERIFY(qAbs(run.samples.last().time - 1.0005) < 1e-6);
}

QTEST_GUILESS_MAIN(TestProgramPreview)
#include "tst_program_preview.moc"

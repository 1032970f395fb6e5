// With KX4_IMAGE_DIR set, the pictures of a program using every command kind
// are saved there (scripts/draw-screenshots).
// The program preview inside the real program editor: shown by its menu item
// and shortcut, remembered in the settings, following the table, the grid's
// current row highlighted, and a click on a segment selecting its row.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QtTest>

#include "PrgEditRig.h"
#include "TestEnv.h"
#include "program/ui/PrgPreviewPane.h"
#include "widgets/PlotView.h"

using namespace kx4;

namespace {

// Rows as "Command|Data|Speed|Timer|End P|Both", from register 0 on.
void fill(ProgramTable& table, int axis, const QStringList& rows) {
    for (int reg = 0; reg < rows.size(); ++reg) {
        const QStringList cells = rows[reg].split(QLatin1Char('|'));
        for (int f = 0; f < cells.size(); ++f) table.setCell(reg, ProgramColumn(axis, f), cells[f]);
    }
}

PrgPreviewPane* paneOf(FrmPrgEdit& editor) {
    return editor.findChild<PrgPreviewPane*>(QStringLiteral("dockPreview"));
}

// The middle of the first stretch of the axis that belongs to the register.
QPointF middleOf(const AxisPreview& axis, int reg) {
    for (int i = 1; i < axis.samples.size(); ++i)
        if (axis.samples[i].row == reg)
            return {(axis.samples[i - 1].time + axis.samples[i].time) / 2,
                    (axis.samples[i - 1].position + axis.samples[i].position) / 2};
    return {};
}

// Where the axis stands at the end; NaN before the first computation.
double endOf(const PrgPreviewPane* pane, int axis) {
    const QList<PreviewSample>& samples = pane->preview().axes[axis].samples;
    return samples.isEmpty() ? qQNaN() : samples.last().position;
}

// Pixels of the colour within a few pixels of a widget point.
int pixelsNear(PlotView* plot, QPointF at, const QColor& colour) {
    const QImage image = plot->grab().toImage();
    const double dpr = image.devicePixelRatio();
    int count = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy) {
            const QPoint p = ((at + QPointF(dx, dy)) * dpr).toPoint();
            if (image.valid(p) && image.pixelColor(p).rgb() == colour.rgb()) ++count;
        }
    return count;
}

}  // namespace

class TestPrgPreviewPane : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void shortcutShowsAndSettingsRemember();
    void gridRowIsHighlightedAndClickSelectsRow();
    void followsTheTableAndEndsAtARefusedRow();
    void oneAxisModelHidesYAndPath();
    void everyCommandKind_data();
    void everyCommandKind();
};

void TestPrgPreviewPane::shortcutShowsAndSettingsRemember() {
    PrgEditRig rig;
    PrgPreviewPane* pane = paneOf(rig.window());
    QVERIFY(pane);
    QVERIFY(!pane->isVisible());
    QTest::keyClick(&rig.window(), Qt::Key_F9);
    QVERIFY(pane->isVisible());
    QVERIFY(pane->toggleAction()->isChecked());
    {
        // A new editor opens with the pane as it was left.
        auto again = std::make_unique<FrmPrgEdit>(rig.host, rig.programs);
        again->show();
        QTRY_VERIFY(paneOf(*again)->isVisible());
    }
    rig.trigger(QStringLiteral("menuPreview"));
    QVERIFY(!pane->isVisible());
    auto again = std::make_unique<FrmPrgEdit>(rig.host, rig.programs);
    again->show();
    QTest::qWait(20);
    QVERIFY(!paneOf(*again)->isVisible());
}

void TestPrgPreviewPane::gridRowIsHighlightedAndClickSelectsRow() {
    PrgEditRig rig;
    fill(rig.table(), X,
         {"INC|1000|2|0|0|0", "TIM|500", "ABS|-500|2|0|0|0", "ABS|0|2|0|0|1", "END"});
    fill(rig.table(), Y, {"INC|300|2|0|0", "INC|-300|2|0|0", "END"});
    PrgPreviewPane* pane = paneOf(rig.window());
    if (!pane->isVisible()) rig.trigger(QStringLiteral("menuPreview"));
    rig.window().resize(1400, 800);
    QTRY_COMPARE(pane->preview().axes[X].moves, 3);
    PlotView* plotX = pane->plot(X);

    // The operator clicks register 2 in the grid: its move is drawn thick.
    QTableView* grid = rig.window().MSFlexGrid1;
    const QModelIndex cell = rig.table().index(2, ProgramColumns::kFirstX + 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(rig.window().txtReg->text(), QStringLiteral("2"));
    QCOMPARE(plotX->highlightTag(), 2);
    QCOMPARE(pane->pathPlot()->highlightTag(), 2);
    const QColor highlight = plotX->palette().color(QPalette::Highlight);
    const QPointF onMove2 = plotX->toWidget(middleOf(pane->preview().axes[X], 2));
    const QPointF onMove0 = plotX->toWidget(middleOf(pane->preview().axes[X], 0));
    QVERIFY(pixelsNear(plotX, onMove2, highlight) > 0);
    QCOMPARE(pixelsNear(plotX, onMove0, highlight), 0);

    // A click on the first move selects register 0 in the grid and loads it.
    QTest::mouseClick(plotX, Qt::LeftButton, {}, onMove0.toPoint());
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(grid->selectionModel()->isSelected(rig.table().index(0, ProgramColumns::kFirstX)));
    QCOMPARE(rig.window().txtReg->text(), QStringLiteral("0"));
    QCOMPARE(plotX->highlightTag(), 0);

    // The TIM wait on X is a flat stretch of register 1; a click there selects it.
    const QPointF onWait = plotX->toWidget(middleOf(pane->preview().axes[X], 1));
    QTest::mouseClick(plotX, Qt::LeftButton, {}, onWait.toPoint());
    QCOMPARE(grid->currentIndex().row(), 1);

    // A click on the Y plot selects the register of its segment as well.
    PlotView* plotY = pane->plot(Y);
    const QPointF onY1 = plotY->toWidget(middleOf(pane->preview().axes[Y], 1));
    QTest::mouseClick(plotY, Qt::LeftButton, {}, onY1.toPoint());
    QCOMPARE(rig.window().txtReg->text(), QStringLiteral("1"));
}

void TestPrgPreviewPane::followsTheTableAndEndsAtARefusedRow() {
    PrgEditRig rig;
    fill(rig.table(), X, {"INC|1000|2|0|0|0", "END"});
    PrgPreviewPane* pane = paneOf(rig.window());
    if (!pane->isVisible()) rig.trigger(QStringLiteral("menuPreview"));
    QTRY_COMPARE(endOf(pane, X), 1000.0);
    // Several edits in one turn of the event loop: the preview follows the last.
    fill(rig.table(), X, {"INC|200|2|0|0|0", "INC|abc|2|0|0|0"});
    fill(rig.table(), X, {"INC|250|2|0|0|0"});
    QTRY_COMPARE(endOf(pane, X), 250.0);
    const QList<PreviewMark>& marks = pane->preview().axes[X].marks;
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].row, 1);
    QCOMPARE(marks[0].tooltip, QStringLiteral("Please input number."));
    PlotView* plotX = pane->plot(X);
    QCOMPARE(plotX->markAt(plotX->toWidget({marks[0].time, marks[0].position})), 0);
    // The parameters change in their own window: the pane follows them too.
    const double before = pane->preview().axes[X].samples.last().time;
    rig.params().setParamValue(X, 6, 50);  // Drive Speed 2 halved
    QTRY_VERIFY_WITH_TIMEOUT(pane->preview().axes[X].samples.last().time > 1.5 * before, 3000);
}

void TestPrgPreviewPane::oneAxisModelHidesYAndPath() {
    PrgEditRig rig(QStringLiteral("KX4S1AU"));
    fill(rig.table(), X, {"INC|1000|2|0|0", "END"});
    PrgPreviewPane* pane = paneOf(rig.window());
    if (!pane->isVisible()) rig.trigger(QStringLiteral("menuPreview"));
    QTRY_VERIFY(pane->preview().axes[X].ran);
    QVERIFY(pane->plot(X)->isVisible());
    QVERIFY(!pane->plot(Y)->isVisible());
    QVERIFY(!pane->pathPlot()->isVisible());
}

void TestPrgPreviewPane::everyCommandKind_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("picture");
    QTest::newRow("2-axis") << "KX4S2AU"
                            << "program-preview-2-axis.png";
    QTest::newRow("1-axis") << "KX4S1A"
                            << "program-preview-1-axis.png";
}

void TestPrgPreviewPane::everyCommandKind() {
    QFETCH(QString, model);
    QFETCH(QString, picture);
    const bool two = model.startsWith(QLatin1String("KX4S2"));
    PrgEditRig rig(model);
    // Both is the sixth cell of X on the 2-axis model only.
    const QString b0 = two ? "|0" : "", b1 = two ? "|1" : "";
    fill(rig.table(), X,
         {"ABS|2,000|3|1|0" + b0, "TIM|300", "REP|3", "INC|-400|2|0|0" + b0, "RPE", "OUT|0-1",
          "OTP|0-500", "IJP|2-12", "NOP", "ABS|1,000|4|2|1" + b1, "HOM||||0" + b0, "JMP|0", "END"});
    if (two)
        fill(rig.table(), Y,
             {"INC|1,500|3|0|0", "TIM|500", "REP|2", "INC|800|3|1|0", "RPE", "ABS|0|2|0|0",
              "HOM||||0", "END"});
    PrgPreviewPane* pane = paneOf(rig.window());
    if (!pane->isVisible()) rig.trigger(QStringLiteral("menuPreview"));
    rig.window().resize(1300, 760);
    QTRY_VERIFY(pane->preview().axes[X].ran);
    const ProgramPreview& preview = pane->preview();
    // The repeated INC three times, both ABS twice, HOM twice: the jump back
    // to register 0 is followed once, then a loop mark.
    QCOMPARE(preview.axes[X].moves, 2 * (1 + 3 + 1 + 1));
    QList<PreviewMarkKind> kinds;
    for (const PreviewMark& m : preview.axes[X].marks) kinds << m.kind;
    QCOMPARE(kinds, (QList<PreviewMarkKind>{PreviewMarkKind::JumpNotTaken,
                                            PreviewMarkKind::JumpNotTaken, PreviewMarkKind::Loop}));
    QCOMPARE(preview.axes[Y].ran, two);
    QCOMPARE(pane->pathPlot()->isVisible(), two);
    QVERIFY(pane->plot(X)->accessibleDescription().contains(QStringLiteral("12 moves")));
    rig.selectRegister(3);
    QTRY_COMPARE(pane->plot(X)->highlightTag(), 3);

    const QString folder = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(rig.window().grab().save(QDir(folder).filePath(picture)));
    }
}

QTEST_MAIN(TestPrgPreviewPane)
#include "tst_prg_preview_pane.moc"

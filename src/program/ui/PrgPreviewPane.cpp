/*
 * Builds a dock beside the editor grid with time plots for X and Y and an X-Y path plot, plus a
 * View menu item (F9) whose state is stored in the settings. Table changes, show events and a
 * once-a-second parameter comparison all call schedule. While the pane is visible, schedule starts
 * a zero-interval single-shot timer, so every request made in one turn of the event loop ends in a
 * single recompute. recompute stores the parameters and the 2-axis flag it used, computes the
 * preview and rebuilds the plot lines, tagging each point with its register. These tags link the
 * plots to the grid in both directions.
 */
#include "program/ui/PrgPreviewPane.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "link/Host.h"
#include "program/ProgramTable.h"
#include "program/ui/FrmPrgEdit.h"
#include "widgets/PlotView.h"

namespace kx4 {

namespace {

// Stored as "1" or "0"; after trimming, any value other than "1" reads as hidden.
const QString kSection = QStringLiteral("ProgramEditor");
const QString kShownKey = QStringLiteral("Preview");
constexpr int kParamWatchMs = 1000;

QString axisName(int axis) {
    // Every axis other than X is named Y.
    return axis == X ? QStringLiteral("X") : QStringLiteral("Y");
}

QList<PlotMark> marksOf(const AxisPreview& axis) {
    QList<PlotMark> marks;
    for (const PreviewMark& m : axis.marks)
        marks.append({QPointF(m.time, m.position), m.text, m.tooltip});
    return marks;
}

}  // namespace

PrgPreviewPane::PrgPreviewPane(Host& host, ProgramTable& table, FrmPrgEdit& editor)
    : QDockWidget(QStringLiteral("Preview"), &editor), host_(host), table_(table), editor_(editor) {
    setObjectName(QStringLiteral("dockPreview"));
    // Shown and hidden by the menu item only, so the item and the pane agree.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    // X and Y are used as indexes into plots_ and lines_.
    for (const int axis : {int(X), int(Y)}) {
        plots_[axis] = new PlotView(box);
        plots_[axis]->setObjectName(QStringLiteral("plotPreview") + axisName(axis));
        plots_[axis]->setTitles(axisName(axis), QStringLiteral("s"), QStringLiteral("position"));
        // The plot keeps a pointer to this member; recompute replaces its lines in place and then
        // calls dataChanged.
        plots_[axis]->setData(&lines_[axis]);
        layout->addWidget(plots_[axis], 1);
    }
    path_ = new PlotView(box);
    path_->setObjectName(QStringLiteral("plotPreviewXY"));
    path_->setTitles(QStringLiteral("X-Y"), QStringLiteral("X"), QStringLiteral("Y"));
    path_->setEqualScale(true);
    pathLines_.rising = false;
    path_->setData(&pathLines_);
    layout->addWidget(path_, 1);
    setWidget(box);
    editor.addDockWidget(Qt::RightDockWidgetArea, this);

    toggle_ = new QAction(QStringLiteral("Preview(&P)"), this);
    toggle_->setObjectName(QStringLiteral("menuPreview"));
    toggle_->setCheckable(true);
    toggle_->setShortcut(QKeySequence(Qt::Key_F9));
    QMenu* view = editor.menuBar()->addMenu(QStringLiteral("View(&V)"));
    view->setObjectName(QStringLiteral("menuViewTop"));
    view->addAction(toggle_);
    // setShown also stores the choice, so every toggle is saved.
    connect(toggle_, &QAction::toggled, this, &PrgPreviewPane::setShown);

    // A single-shot timer with interval 0 fires after the current events are handled. Starting it
    // again while it is pending does not add a second run.
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(0);
    connect(&coalesce_, &QTimer::timeout, this, &PrgPreviewPane::recompute);
    paramWatch_.setInterval(kParamWatchMs);
    // Compares against the values the last recompute used. schedule does nothing while the pane is
    // hidden.
    connect(&paramWatch_, &QTimer::timeout, this, [this] {
        if (usedValues_ != host_.parameters().paramValues() ||
            usedTwoAxis_ != host_.state.is2Axis())
            schedule();
    });
    connect(&table_, &QAbstractItemModel::dataChanged, this, &PrgPreviewPane::schedule);
    connect(&table_, &QAbstractItemModel::modelReset, this, &PrgPreviewPane::schedule);
    // A row change only moves the highlight; nothing is recomputed.
    connect(editor.MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showRegister(current.row()); });
    for (PlotView* plot : {plots_[X], plots_[Y], path_})
        connect(plot, &PlotView::tagClicked, this, &PrgPreviewPane::selectRegister);

    const bool shown = host_.settings.value(kSection, kShownKey).trimmed() == QLatin1String("1");
    // Checking the item fires toggled only when it changes to true, and setShown then writes "1"
    // back. Hidden needs no write.
    toggle_->setChecked(shown);
    setVisible(shown);
}

void PrgPreviewPane::setShown(bool on) {
    setVisible(on);
    host_.settings.setValue(kSection, kShownKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void PrgPreviewPane::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // A hidden pane ignores schedule, so the table may have changed meanwhile; showing it catches
    // up.
    schedule();
}

void PrgPreviewPane::schedule() {
    if (isVisible()) coalesce_.start();
}

void PrgPreviewPane::recompute() {
    // Restarted so the next comparison comes a full second after this snapshot.
    paramWatch_.start();
    usedValues_ = host_.parameters().paramValues();
    usedTwoAxis_ = host_.state.is2Axis();
    preview_ = ComputeProgramPreview(table_, host_.state, usedValues_);
    for (const int axis : {int(X), int(Y)}) {
        const AxisPreview& run = preview_.axes[axis];
        PlotLine line{axisName(axis), {}, {}};
        line.points.reserve(run.samples.size());
        line.tags.reserve(run.samples.size());
        for (const PreviewSample& s : run.samples) {
            line.points << QPointF(s.time, s.position);
            // The point's tag is its register: a sample from register 5 carries 5, so a click on
            // it selects register 5.
            line.tags << s.row;
        }
        lines_[axis].lines = {line};
        plots_[axis]->setMarks(marksOf(run));
        // For example, 3 moves ending at 12.5 s read "3 moves, 12.50 s"; an axis with no samples
        // reads "0 moves, 0.00 s".
        const double end = run.samples.isEmpty() ? 0 : run.samples.last().time;
        plots_[axis]->setSummaryExtra(
            QStringLiteral("%1 moves, %2 s").arg(run.moves).arg(end, 0, 'f', 2));
        plots_[axis]->dataChanged();
    }
    PlotLine path{QStringLiteral("X-Y"), {}, {}};
    for (const PreviewPathPoint& p : preview_.path) {
        path.points << p.at;
        path.tags << p.row;
    }
    pathLines_.lines = {path};
    path_->dataChanged();
    // On one axis the Y and path plots are still computed but hidden.
    plots_[Y]->setVisible(usedTwoAxis_);
    path_->setVisible(usedTwoAxis_);
    // The lines were replaced, so the current register's highlight is set again.
    showRegister(editor_.MSFlexGrid1->currentIndex().row());
}

void PrgPreviewPane::showRegister(int reg) {
    for (PlotView* plot : {plots_[X], plots_[Y], path_}) plot->setHighlightTag(reg);
}

void PrgPreviewPane::selectRegister(int reg) {
    // Tags outside the register range, such as -1, are ignored.
    if (reg < 0 || reg >= ProgramTable::kRegisters) return;
    const QModelIndex first = table_.index(reg, ProgramColumns::kFirstX);
    const QModelIndex last = table_.index(reg, table_.columnCount() - 1);
    QTableView* grid = editor_.MSFlexGrid1;
    // The current index moves first; if the row changes, currentRowChanged moves the highlight.
    // The selection then runs from the first X column to the last column of that register.
    grid->setCurrentIndex(first);
    grid->selectionModel()->select(QItemSelection(first, last),
                                   QItemSelectionModel::ClearAndSelect);
    grid->scrollTo(first);
}

}  // namespace kx4

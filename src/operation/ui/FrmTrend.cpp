/*
 * Shows the recorded trend of both axes in two plots, position above speed, that share one time
 * axis, with pause, show all, CSV and PNG export and a cursor read-out. The recorder's recorded
 * signal reaches onRecorded, which arms a single-shot timer; its timeout calls refresh. refresh
 * moves both TrendPlotData views to the buffer's newest time and rebuilds the shaded run bands. A
 * range change in either plot is copied to the other by followRange. The exports take their time
 * window from shownTime, and each file dialog is made on first use and then reused.
 */
#include "operation/ui/FrmTrend.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/Prompter.h"
#include "operation/TrendExport.h"
#include "operation/TrendRecorder.h"
#include "widgets/PlotView.h"

namespace kx4 {

// buffer_ and prompter_ are kept as references, so both must outlive the window. The two
// TrendPlotData read the same buffer, one per quantity.
FrmTrend::FrmTrend(const TrendBuffer& buffer, TrendRecorder& recorder, Prompter& prompter,
                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      buffer_(buffer),
      prompter_(prompter),
      positions_(buffer, TrendPlotData::Quantity::Position),
      speeds_(buffer, TrendPlotData::Quantity::Speed) {
    setObjectName(QStringLiteral("frmTrend"));
    setWindowTitle(QStringLiteral("Trend"));

    cmdPause = new QPushButton(QStringLiteral("Pause"), this);
    cmdPause->setObjectName(QStringLiteral("cmdPause"));
    cmdPause->setCheckable(true);
    cmdFollow = new QPushButton(QStringLiteral("Show all"), this);
    cmdFollow->setObjectName(QStringLiteral("cmdFollow"));
    cmdSaveCsv = new QPushButton(QStringLiteral("Export CSV..."), this);
    cmdSaveCsv->setObjectName(QStringLiteral("cmdSaveCsv"));
    cmdSavePng = new QPushButton(QStringLiteral("Export PNG..."), this);
    cmdSavePng->setObjectName(QStringLiteral("cmdSavePng"));
    lblReadout = new QLabel(this);
    lblReadout->setObjectName(QStringLiteral("lblReadout"));
    lblReadout->setAccessibleName(QStringLiteral("Cursor read-out"));

    fraPlots = new QWidget(this);
    fraPlots->setObjectName(QStringLiteral("fraPlots"));
    fraPlots->setAutoFillBackground(true);
    plotPosition = new PlotView(fraPlots);
    plotPosition->setObjectName(QStringLiteral("plotPosition"));
    plotPosition->setTitles(QStringLiteral("Position"), QStringLiteral("Time (s)"),
                            QStringLiteral("Position"));
    plotSpeed = new PlotView(fraPlots);
    plotSpeed->setObjectName(QStringLiteral("plotSpeed"));
    plotSpeed->setTitles(QStringLiteral("Speed"), QStringLiteral("Time (s)"),
                         QStringLiteral("Speed"));
    // Each lambda captures the plot that sent the signal, so followRange knows which plot to
    // update and the read-out shows that plot's cursor.
    for (PlotView* plot : {plotPosition, plotSpeed}) {
        plot->setInteractive(true);
        plot->setSummaryExtra(QStringLiteral("Shaded: an axis runs."));
        connect(plot, &PlotView::xRangeChanged, this,
                [this, plot](double x0, double x1) { followRange(plot, x0, x1); });
        connect(plot, &PlotView::cursorMoved, this,
                [this, plot] { lblReadout->setText(plot->cursorText()); });
    }
    plotPosition->setData(&positions_);
    plotSpeed->setData(&speeds_);
    plotPosition->alignLeftEdgeWith(*plotSpeed);

    auto* plots = new QVBoxLayout(fraPlots);
    plots->setContentsMargins(0, 0, 0, 0);
    plots->addWidget(plotPosition);
    plots->addWidget(plotSpeed);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPause);
    buttons->addWidget(cmdFollow);
    buttons->addWidget(lblReadout, 1);
    buttons->addWidget(cmdSaveCsv);
    buttons->addWidget(cmdSavePng);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(fraPlots, 1);
    resize(720, 520);

    // toggled drives setPaused, which sets the checked state again; the state already matches, so
    // no second toggle is raised.
    connect(cmdPause, &QPushButton::toggled, this, &FrmTrend::setPaused);
    connect(cmdFollow, &QPushButton::clicked, this, [this] {
        plotPosition->resetXRange();
        plotSpeed->resetXRange();
    });
    // Both exports go through askFileName with a pointer to the member that writes the file; that
    // member runs only when the user accepts the dialog.
    connect(cmdSaveCsv, &QPushButton::clicked, this, [this] {
        askFileName(dlgCsv_, QStringLiteral("Export trend as CSV"),
                    QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"),
                    &FrmTrend::SaveCsvTo);
    });
    connect(cmdSavePng, &QPushButton::clicked, this, [this] {
        askFileName(dlgPng_, QStringLiteral("Export trend as picture"),
                    QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"),
                    &FrmTrend::SavePngTo);
    });
    // onRecorded starts this timer only while it is idle, so samples arriving during the wait
    // share one repaint. The timeout checks pause and visibility again, because either may have
    // changed while it waited.
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        if (!paused_ && isVisible()) refresh();
    });
    connect(&recorder, &TrendRecorder::recorded, this, &FrmTrend::onRecorded);
}

// Resuming repaints at once so the plots catch up with samples that arrived while paused; pausing
// leaves the last picture standing. The method serves the button and direct calls alike.
void FrmTrend::setPaused(bool on) {
    paused_ = on;
    cmdPause->setChecked(on);
    cmdPause->setText(on ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    if (!on) refresh();
}

// onRecorded ignores samples while the window is hidden, so showing it repaints once to catch up.
void FrmTrend::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!paused_) refresh();
}

void FrmTrend::onRecorded() {
    if (paused_ || !isVisible() || refreshTimer_.isActive()) return;
    // Both axes of one poll arrive together, and a sample newer by less than
    // a pixel column draws the same picture: one repaint for all of them.
    const double wait = secondsPerColumn() - (buffer_.newestTime() - positions_.shownUntil());
    // Example: at 0.1 s per column, with the newest sample 0.04 s past what is shown, wait is 0.06
    // s and the timer runs 60 ms. If the sample is already 0.25 s past, wait is negative and the
    // repaint runs on the next pass of the event loop.
    refreshTimer_.start(wait > 0 ? int(std::ceil(wait * 1000)) : 0);
}

// Time covered by one pixel column of the position plot, capped at one second. When zoomed, it is
// the range's width over the plot width. Otherwise it is the span from axis 0's oldest sample (or
// the newest time, if axis 0 has none) to the newest time. Example: 600 s over 600 pixels gives 1
// s, and 120 s gives 0.2 s. A width below 1 counts as 1, so the division never uses 0.
double FrmTrend::secondsPerColumn() const {
    constexpr double kLongestWait = 1.0;
    const double width = std::max(1.0, plotPosition->plotArea().width());
    if (const auto range = plotPosition->xRange())
        return std::min(kLongestWait, (range->second - range->first) / width);
    const int count = buffer_.count(0);
    const double oldest = count > 0 ? buffer_.sample(0, 0).time : buffer_.newestTime();
    return std::min(kLongestWait, (buffer_.newestTime() - oldest) / width);
}

// Both axes' runs go to both plots, labelled X runs or Y runs. A run whose end lies past now is
// drawn only up to now.
void FrmTrend::refresh() {
    const double now = buffer_.newestTime();
    positions_.showUntil(now);
    speeds_.showUntil(now);
    QList<PlotBand> bands;
    for (int axis = 0; axis < TrendBuffer::kAxes; ++axis)
        for (const TrendRun& run : buffer_.runs(axis))
            bands.append({run.from, std::min(run.to, now),
                          (axis == 0 ? QStringLiteral("X") : QStringLiteral("Y")) +
                              QStringLiteral(" runs")});
    for (PlotView* plot : {plotPosition, plotSpeed}) {
        plot->setBands(bands);
        plot->dataChanged();
    }
}

// The range is copied only when it differs, so a change echoed back from the other plot stops here
// instead of being set again.
void FrmTrend::followRange(PlotView* from, double x0, double x1) {
    PlotView* other = from == plotPosition ? plotSpeed : plotPosition;
    const auto range = other->xRange();
    if (!range || range->first != x0 || range->second != x1) other->setXRange(x0, x1);
}

// When zoomed, the window runs from the range's start to its end, clipped at shownUntil. When not
// zoomed, it runs from -1e300, which takes every sample, to shownUntil. While paused, shownUntil
// stays behind the buffer, so exports match the frozen picture.
std::pair<double, double> FrmTrend::shownTime() const {
    if (const auto range = plotPosition->xRange())
        return {range->first, std::min(range->second, positions_.shownUntil())};
    return {-1e300, positions_.shownUntil()};
}

// SaveTrendBytes returns an empty string on success and an error text otherwise; report turns that
// into the result.
bool FrmTrend::SaveCsvTo(const QString& fileName) {
    const auto [from, to] = shownTime();
    return report(fileName, SaveTrendBytes(fileName, TrendCsv(buffer_, from, to)));
}

// The picture of fraPlots, which holds both plots, is encoded into memory first, so a failed
// encoding is reported before any file is touched.
bool FrmTrend::SavePngTo(const QString& fileName) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!fraPlots->grab().save(&out, "PNG"))
        return report(fileName, QStringLiteral("the picture could not be made"));
    return report(fileName, SaveTrendBytes(fileName, bytes));
}

// An empty error means success. Any other text is shown with an exclamation icon and yields false.
bool FrmTrend::report(const QString& fileName, const QString& error) {
    if (!error.isEmpty())
        prompter_.inform(
            QStringLiteral("The trend could not be saved to %1: %2").arg(fileName, error),
            PromptIcon::Exclamation);
    return error.isEmpty();
}

// dialog refers to one of the two stored pointers, so the first call creates and stores the
// dialog, and later calls reuse it. The fileSelected connection is made only at creation, so it is
// never doubled. open() returns at once, and the save member runs when a file is chosen.
void FrmTrend::askFileName(QFileDialog*& dialog, const QString& title, const QString& filter,
                           const QString& suffix, bool (FrmTrend::*save)(const QString&)) {
    if (!dialog) {
        dialog = new QFileDialog(this, title);
        // Gives dlgSaveCSV or dlgSavePNG.
        dialog->setObjectName(QStringLiteral("dlgSave") + suffix.toUpper());
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilters({filter, QStringLiteral("All files (*)")});
        dialog->setDefaultSuffix(suffix);
        connect(dialog, &QFileDialog::fileSelected, this, save);
    }
    dialog->open();
}

}  // namespace kx4

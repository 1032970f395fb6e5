#pragma once

#include <QTimer>
#include <QWidget>

#include "operation/ui/TrendPlotData.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace kx4 {

class PlotView;
class Prompter;
class TrendRecorder;

// The live trend: positions and speeds of both axes over the last ten
// minutes, with the run states shaded. It repaints once per position poll
// at most, and only when the newest sample has moved a pixel column on,
// and not at all while hidden or paused. Wheel and drag zoom and
// pan the time of both plots together; the cursor reads out the values.
class FrmTrend : public QWidget {
    Q_OBJECT
public:
    FrmTrend(const TrendBuffer& buffer, TrendRecorder& recorder, Prompter& prompter,
             QWidget* parent = nullptr);

    // Write what is shown: the samples of the shown time as CSV, the plots as
    // a PNG picture. A failed write is reported and leaves no partial file.
    bool SaveCsvTo(const QString& fileName);
    bool SavePngTo(const QString& fileName);
    bool paused() const { return paused_; }
    void setPaused(bool on);

    QPushButton* cmdPause;
    QPushButton* cmdFollow;
    QPushButton* cmdSaveCsv;
    QPushButton* cmdSavePng;
    QLabel* lblReadout;
    QWidget* fraPlots;
    PlotView* plotPosition;
    PlotView* plotSpeed;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onRecorded();
    void refresh();
    double secondsPerColumn() const;
    void followRange(PlotView* from, double x0, double x1);
    std::pair<double, double> shownTime() const;
    void askFileName(QFileDialog*& dialog, const QString& title, const QString& filter,
                     const QString& suffix, bool (FrmTrend::*save)(const QString&));
    bool report(const QString& fileName, const QString& error);

    const TrendBuffer& buffer_;
    Prompter& prompter_;
    TrendPlotData positions_;
    TrendPlotData speeds_;
    bool paused_ = false;
    // Runs until the next repaint is due.
    QTimer refreshTimer_;
    QFileDialog* dlgCsv_ = nullptr;
    QFileDialog* dlgPng_ = nullptr;
};

}  // namespace kx4

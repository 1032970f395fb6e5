#pragma once

#include <QDockWidget>
#include <QTimer>
#include <array>

#include "link/ParamDefaults.h"
#include "program/ProgramPreview.h"
#include "widgets/PlotData.h"

class QAction;

namespace kx4 {

class FrmPrgEdit;
class Host;
class PlotView;
class ProgramTable;

// The program preview beside the editor grid: each axis's position against
// time and, on the 2-axis model, the X-Y path, estimated from the table and
// the parameters as they stand. It follows every change of the table (one
// computation per turn of the event loop), highlights the grid's current
// register and selects a register in the grid when its segment is clicked.
// The View menu's item shows and hides it; the choice is kept in the settings.
class PrgPreviewPane : public QDockWidget {
    Q_OBJECT
public:
    PrgPreviewPane(Host& host, ProgramTable& table, FrmPrgEdit& editor);

    QAction* toggleAction() const { return toggle_; }
    PlotView* plot(int axis) const { return plots_[axis]; }
    PlotView* pathPlot() const { return path_; }
    const ProgramPreview& preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void schedule();
    void recompute();
    void showRegister(int reg);
    void selectRegister(int reg);
    void setShown(bool on);

    Host& host_;
    ProgramTable& table_;
    FrmPrgEdit& editor_;
    QAction* toggle_ = nullptr;
    std::array<PlotView*, 2> plots_{};
    PlotView* path_ = nullptr;
    std::array<PlotLines, 2> lines_;
    PlotLines pathLines_;
    ProgramPreview preview_;
    QTimer coalesce_;
    // Parameters change in their own window: compared while the pane shows.
    QTimer paramWatch_;
    ParamValues usedValues_{};
    bool usedTwoAxis_ = false;
};

}  // namespace kx4

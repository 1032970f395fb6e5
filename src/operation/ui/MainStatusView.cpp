/*
 * Feeds the host's status display signals to the main window's position, speed and executing
 * register labels and to its run and error lamps. It also builds a ValueAges fed by every line the
 * link traffic tap records and told when the link goes down, and a StaleDisplays that marks the
 * main window's displays from those ages. Both helpers are children of this view.
 */
#include "operation/ui/MainStatusView.h"

#include <QLabel>

#include "link/Host.h"
#include "link/ValueAges.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/StaleDisplays.h"
#include "widgets/Lamp.h"

namespace kx4 {

MainStatusView::MainStatusView(Host& host, FrmMain& frmMain, QObject* parent) : QObject(parent) {
    FrmMain* main = &frmMain;
    StatusDisplay& status = host.status;
    // Owned by this view and reached only through the connections below.
    auto* ages = new ValueAges({}, this);
    connect(&host.link.traffic(), &TrafficTap::recorded, ages, &ValueAges::lineRecorded);
    connect(&host.display, &MainDisplay::onLineChanged, ages, [ages](bool on) {
        // Only a loss of the link is passed on; when the link comes back the ages change only as
        // new lines are recorded.
        if (!on) ages->linkLost();
    });
    // Parented to this view; no pointer to it is kept.
    new StaleDisplays(*ages, frmMain, this);
    // Every reply brings the positions; a label given its own text again does nothing.
    connect(&status, &StatusDisplay::positionChanged, main,
            [main](int axis, const QString& text) { main->lblPosition[axis]->setText(text); });
    connect(&status, &StatusDisplay::speedChanged, main,
            [main](int axis, const QString& text) { main->lblSpeed[axis]->setText(text); });
    connect(&status, &StatusDisplay::executingRegisterChanged, main,
            [main](int axis, const QString& text) { main->lblReg[axis]->setText(text); });
    connect(&status, &StatusDisplay::lampChanged, main,
            [main](LampGroup group, int index, bool lit) {
                // Run and error are the only groups shown here; input and output lamps belong to
                // the I/O monitor.
                if (group == LampGroup::Run) main->pctRun[index]->setLit(lit);
                if (group == LampGroup::Error) main->pctError[index]->setLit(lit);
            });
}

}  // namespace kx4

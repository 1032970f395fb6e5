/*
 * Shows the trend window from the main window's Trend menu item. The recorder is built with the
 * status display and the buffer, independent of whether the window has been opened. The window is
 * created on first use with FrmMain as parent. The QPointer turns null if that window is
 * destroyed, and the next Show then makes a new one.
 */
#include "app/ui/TrendWindow.h"

#include <QAction>

#include "operation/ui/FrmMain.h"
#include "widgets/ProgramIcon.h"

namespace kx4 {

TrendWindow::TrendWindow(StatusDisplay& status, Prompter& prompter, FrmMain& frmMain,
                         QObject* parent)
    : QObject(parent), recorder_(status, buffer_), prompter_(prompter), frmMain_(frmMain) {
    connect(frmMain.menuTrend, &QAction::triggered, this, &TrendWindow::Show);
}

void TrendWindow::Show() {
    if (!frmTrend_) {
        frmTrend_ = new FrmTrend(buffer_, recorder_, prompter_, &frmMain_);
        frmTrend_->setWindowIcon(programIcon());
    }
    // Show, raise and activate together bring an already open window to the front.
    frmTrend_->show();
    frmTrend_->raise();
    frmTrend_->activateWindow();
}

}  // namespace kx4

#include "operation/ui/MainStatusView.h"

#include <QLabel>

#include "link/StatusDisplay.h"
#include "operation/ui/FrmMain.h"
#include "widgets/Lamp.h"

namespace kx4 {

MainStatusView::MainStatusView(StatusDisplay& status, FrmMain& frmMain, QObject* parent)
    : QObject(parent) {
    FrmMain* main = &frmMain;
    connect(&status, &StatusDisplay::positionChanged, main,
            [main](int axis, const QString& text) { main->lblPosition[axis]->setText(text); });
    connect(&status, &StatusDisplay::speedChanged, main,
            [main](int axis, const QString& text) { main->lblSpeed[axis]->setText(text); });
    connect(&status, &StatusDisplay::executingRegisterChanged, main,
            [main](int axis, const QString& text) { main->lblReg[axis]->setText(text); });
    connect(&status, &StatusDisplay::lampChanged, main,
            [main](LampGroup group, int index, bool lit) {
                if (group == LampGroup::Run) main->pctRun[index]->setLit(lit);
                if (group == LampGroup::Error) main->pctError[index]->setLit(lit);
            });
}

}  // namespace kx4

#include "operation/ui/PositionSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "operation/RegisterNumber.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"

namespace kx4 {

namespace {

constexpr int kNoAxisMessage = 112;
constexpr int kRegisterMessage = 113;

}  // namespace

PositionSet::PositionSet(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    connect(main_.cmdPosSet, &QPushButton::clicked, this, &PositionSet::AbsPositionSet);
}

void PositionSet::AbsPositionSet() {
    panel_.ClearErrorDisplay();
    const auto reg = RegisterOf(main_.txtReg->text());
    if (!reg) {
        host_.prompter().inform(LoadMessage(kRegisterMessage));
        return;
    }
    const AxisFlags axes = {main_.chkProgram[X]->isChecked(), main_.chkProgram[Y]->isChecked()};
    if (host_.state.is2Axis() && !axes[X] && !axes[Y]) {
        host_.prompter().inform(LoadMessage(kNoAxisMessage));
        return;
    }
    int speed = int(main_.optSpeed.size());
    for (int i = 0; i < int(main_.optSpeed.size()); ++i)
        if (main_.optSpeed[i]->isChecked()) speed = i + 1;
    emit teachRequested(*reg, axes, speed,
                        {main_.lblPosition[X]->text(), main_.lblPosition[Y]->text()});
    if (*reg < kRegisterMax) {
        main_.txtReg->setText(QString::number(*reg + 1));
        main_.VScroll1->setValue(*reg + 1);
    }
}

}  // namespace kx4

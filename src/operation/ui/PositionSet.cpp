/*
 * Handles the position-set button: it reads the register text and ticked axes from the panel
 * model, stops with a message when either is unusable, emits teachRequested with the register,
 * axes, speed and both position label texts, and moves the register box to the next register.
 */
#include "operation/ui/PositionSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "operation/PanelModel.h"
#include "operation/RegisterNumber.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"

namespace kx4 {

PositionSet::PositionSet(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    connect(main_.cmdPosSet, &QPushButton::clicked, this, &PositionSet::AbsPositionSet);
}

void PositionSet::AbsPositionSet() {
    panel_.ClearErrorDisplay();
    const PanelModel& model = panel_.model();
    // RegisterOf gives no value for text that is not a usable register number.
    const auto reg = RegisterOf(model.registerText());
    if (!reg) {
        host_.prompter().inform(LoadMessage(kRegisterQuestion));
        return;
    }
    const AxisFlags axes = {model.programTicked(X), model.programTicked(Y)};
    // On one axis the ticks are not checked.
    if (host_.state.is2Axis() && !axes[X] && !axes[Y]) {
        host_.prompter().inform(LoadMessage(kNoAxisMessage));
        return;
    }
    // The model's speed selection counts from 0; the signal counts from 1.
    const int speed = model.speedSelect() + 1;
    emit teachRequested(*reg, axes, speed,
                        {main_.lblPosition[X]->text(), main_.lblPosition[Y]->text()});
    // Example: register 5 moves the box and scroll bar to 6; at kRegisterMax the box stays.
    if (*reg < kRegisterMax) {
        main_.txtReg->setText(QString::number(*reg + 1));
        main_.VScroll1->setValue(*reg + 1);
    }
}

}  // namespace kx4

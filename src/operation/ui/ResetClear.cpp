/*
 * Connects the Reset button's press and each axis's Clear button to commands sent through a
 * CommandBracket on the host link. Both clear the error display first; while disconnected, Reset
 * only resets the labels and Clear does nothing.
 */
#include "operation/ui/ResetClear.h"

#include <QLabel>
#include <QPushButton>

#include "link/CommandBracket.h"
#include "link/Host.h"
#include "operation/RunCommands.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/OperationPanel.h"
#include "operation/ui/PressReleaseFilter.h"

namespace kx4 {

ResetClear::ResetClear(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), panel_(panel) {
    // Reset fires on the press itself, not on a click after the release.
    connect(PressReleaseFilter::watch(main_.cmdReset), &PressReleaseFilter::pressed, this,
            &ResetClear::Reset);
    for (int a = 0; a < 2; ++a)
        connect(main_.cmdClear[a], &QPushButton::clicked, this, [this, a] { Clear(a); });
}

void ResetClear::Reset() {
    panel_.ClearErrorDisplay();
    if (!host_.state.Connected()) {
        panel_.MainLabelReset();
        return;
    }
    CommandBracket bracket(host_);
    // The labels reset whether or not the link survived the pause.
    bracket.write(ResetLine());
    panel_.MainLabelReset();
    bracket.settle();
}

void ResetClear::Clear(int axis) {
    panel_.ClearErrorDisplay();
    if (!host_.state.Connected()) return;
    CommandBracket bracket(host_);
    // The shown position is zeroed only when the link is up and the clear line was sent.
    if (!bracket.linkUp() || !bracket.send(ClearLine(axis))) return;
    // At once, not at the next position reply.
    host_.status.setPosition(axis, QStringLiteral("0"));
}

}  // namespace kx4

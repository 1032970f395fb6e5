#include "operation/ui/OperationPanel.h"

#include "app/Host.h"
#include "app/ui/FrmMain.h"

namespace kx4 {

// The bodies of the panel rules arrive with the live status work.
OperationPanel::OperationPanel(Host& host, FrmMain& frmMain, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain) {}

void OperationPanel::JogJoyBtnEnabled(bool) {}
void OperationPanel::BtnEnabledMainAll(bool) {}
void OperationPanel::BtnEnabledHomeExec(bool) {}
void OperationPanel::BtnEnabledPrgExec(bool) {}
void OperationPanel::BtnEnabledJogExec(bool) {}
void OperationPanel::HomeLabelReset() {}
void OperationPanel::PrgLabelReset() {}
void OperationPanel::MainLabelReset() {}
void OperationPanel::ClearErrorDisplay() {}
void OperationPanel::ShowOperatorError(const QString&, int) {}
void OperationPanel::ProgramHomeCompletion(int) {}
void OperationPanel::DriveCompletion(int) {}

}  // namespace kx4

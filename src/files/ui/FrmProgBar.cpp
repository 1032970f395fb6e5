/*
 * Shows a transfer run's progress: startStage resets the bar and shows the window for each stage,
 * advance moves it one register, and every rejection (the button, Escape, the close box) requests
 * the run's cancel token before the window closes.
 */
#include "files/ui/FrmProgBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/CancelToken.h"
#include "files/ui/FrmProgBarAccessibility.h"

namespace kx4 {

FrmProgBar::FrmProgBar(CancelToken& cancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cancel_(cancel) {
    setObjectName(QStringLiteral("frmProgBar"));
    setWindowTitle(QStringLiteral("Upload/Download"));
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimumWidth(300);
    ProgressBar1->setTextVisible(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &FrmProgBar::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    applyAccessibleNames(*this);
}

void FrmProgBar::startStage(const TransferStage& stage) {
    lblMsg->setText(stage.title);
    // A stage with 0 registers gives a 0 to 0 range, which QProgressBar draws as a busy bar.
    ProgressBar1->setRange(0, stage.registers);
    ProgressBar1->setValue(0);
    // A window of its own stays usable while its parent is locked.
    setEnabled(true);
    show();
}

void FrmProgBar::advance() {
    // Each call adds one; QProgressBar leaves the value unchanged when the new value is above the
    // maximum.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

void FrmProgBar::reject() {
    // The token is asked before the dialog closes, so the run finds the request at its next check.
    cancel_.request();
    QDialog::reject();
}

}  // namespace kx4

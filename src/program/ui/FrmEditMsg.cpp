#include "program/ui/FrmEditMsg.h"

#include <QGridLayout>
#include <QLabel>

#include "program/ui/ProgramDialogsAccessibility.h"

namespace kx4 {

namespace {

// Blink phases: counts 0 to 3 show the top labels, 4 hides them, and 5 leaves them hidden.
constexpr int kShownRows = 4;
constexpr int kBlinkCycle = 6;

}  // namespace

// A fixed-size dialog window that has a title bar but no window buttons.
FrmEditMsg::FrmEditMsg(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmEditMsg"));
    setWindowTitle(QStringLiteral("Edit"));
    auto* layout = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4 = new QLabel(QStringLiteral("REG :"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    lblReg = new QLabel(this);
    lblReg->setObjectName(QStringLiteral("lblReg"));
    lblReg->setMinimumWidth(40);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Label2, 1, 0, 1, 2);
    layout->addWidget(Label4, 2, 0);
    layout->addWidget(lblReg, 2, 1);
    applyAccessibleNames(*this);
}

void FrmEditMsg::start(const QString& operation) {
    // The blank texts before the ampersand are part of the shown caption.
    Label1->setText(operation + QStringLiteral("  &"));
    Label2->setText(QStringLiteral("Re-DownLoading \uFF65\uFF65\uFF65\uFF65"));
    lblReg->clear();
    // Restarting the count means the labels show from the first row sent.
    blinkCount_ = 0;
}

void FrmEditMsg::setRegister(int reg) {
    lblReg->setText(QString::number(reg));
}

void FrmEditMsg::BlinkEditNotice() {
    // Labels are touched only when the phase changes, at counts 0 to 3 and at count 4. With a
    // cycle of 6 they show for four calls and stay hidden for two.
    if (blinkCount_ < kShownRows) {
        Label1->setVisible(true);
        Label2->setVisible(true);
    } else if (blinkCount_ == kShownRows) {
        Label1->setVisible(false);
        Label2->setVisible(false);
    }
    blinkCount_ = (blinkCount_ + 1) % kBlinkCycle;
}

}  // namespace kx4

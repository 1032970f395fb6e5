/*
 * Shows the report of the checks before a download in a read-only text box without line wrap,
 * above two buttons. Each button records whether the download was cancelled and then closes the
 * dialog. The caller reads downloadCancelled() afterwards; closing with the close box leaves it
 * false.
 */
#include "program/ui/FrmPrgError.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "program/ui/ProgramDialogsAccessibility.h"
#include "widgets/Indexed.h"

namespace kx4 {

FrmPrgError::FrmPrgError(const QString& mMessageText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPrgError"));
    setWindowTitle(QStringLiteral("Program Error"));
    auto* layout = new QVBoxLayout(this);
    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report's lines end in CR LF.
    QString text = mMessageText;
    // Only the CRs are removed, so each LF still ends a line.
    text.remove(QLatin1Char('\r'));
    txtMessage->setPlainText(text);
    layout->addWidget(txtMessage);
    auto* buttons = new QHBoxLayout;
    // Cancel is added to the row first, so it stands left of Continue. With autoDefault off,
    // neither button becomes the default that Enter presses.
    cmdClose[1] = new QPushButton(QStringLiteral("Download Cancel"), this);
    cmdClose[0] = new QPushButton(QStringLiteral("Continue"), this);
    buttons->addStretch();
    for (int i : {1, 0}) {
        cmdClose[i]->setObjectName(indexed("cmdClose", i));
        cmdClose[i]->setAutoDefault(false);
        buttons->addWidget(cmdClose[i]);
    }
    layout->addLayout(buttons);
    connect(cmdClose[1], &QPushButton::clicked, this, [this] {
        downloadCancelled_ = true;
        close();
    });
    connect(cmdClose[0], &QPushButton::clicked, this, [this] {
        downloadCancelled_ = false;
        close();
    });
    // The window hints keep the dialog at this size.
    resize(480, 260);
    applyAccessibleNames(*this);
}

}  // namespace kx4

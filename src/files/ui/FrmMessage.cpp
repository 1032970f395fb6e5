/*
 * Builds frmMessage: the message label above three buttons, each of which stores its index in
 * mSaveFlg and accepts.
 */
#include "files/ui/FrmMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/Indexed.h"

namespace kx4 {

FrmMessage::FrmMessage(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Message"));
    lblMessage = new QLabel(text, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    const std::array<QString, 3> captions{QStringLiteral("Download"), QStringLiteral("File"),
                                          QStringLiteral("Cancel")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Buttons are created from index 2 down, so after the stretch they stand Cancel, File,
    // Download from left to right.
    for (int i = 2; i >= 0; --i) {
        cmdExec[i] = new QPushButton(captions[i], this);
        cmdExec[i]->setObjectName(indexed("cmdExec", i));
        // With no auto default button, Enter does not press whichever button has the focus.
        cmdExec[i]->setAutoDefault(false);
        connect(cmdExec[i], &QPushButton::clicked, this, [this, i] {
            mSaveFlg = i;
            accept();
        });
        buttons->addWidget(cmdExec[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    // The fixed size constraint holds the window at the size its layout needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kx4

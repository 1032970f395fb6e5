/*
 * A separate top-level window showing the text report produced by the function it was given.
 * Refresh, which the button calls, runs that function again and replaces the text with its lines
 * joined by newlines.
 */
#include "app/ui/FrmConnectionCheck.h"
#include "app/ui/ToolWindowsAccessibility.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx4 {

FrmConnectionCheck::FrmConnectionCheck(ReportSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
    setObjectName(QStringLiteral("frmConnectionCheck"));
    setWindowTitle(QStringLiteral("Connection check"));

    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    // Without wrapping and with a fixed-pitch font, each report line stays on one row and its
    // columns line up.
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtReport, 1);
    layout->addLayout(buttons);
    resize(640, 400);
    applyAccessibleNames(*this);

    connect(cmdRefresh, &QPushButton::clicked, this, &FrmConnectionCheck::Refresh);
}

// The constructor never calls this, so the text stays empty until Refresh is called or the button
// is pressed.
void FrmConnectionCheck::Refresh() {
    txtReport->setPlainText(source_().join(QLatin1Char('\n')));
}

}  // namespace kx4

/*
 * Builds the modal read-back report: a wrapped message, a read-only table with one row per
 * mismatched register, and an OK button that accepts.
 */
#include "files/ui/FrmVerifyReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/ui/FileDialogsAccessibility.h"

namespace kx4 {

FrmVerifyReport::FrmVerifyReport(const QList<ImageMismatch>& mismatches, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmVerifyReport"));
    setWindowTitle(QStringLiteral("Verify after download"));
    setModal(true);

    lblMessage = new QLabel(
        QStringLiteral(
            "The controller holds other values than were written. "
            "The download is not complete; the host keeps its data to save or download again."),
        this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);

    // The table is sized to the mismatch count up front, so each row filled below already exists;
    // an empty list gives a table with headers only.
    grdMismatch = new QTableWidget(int(mismatches.size()), 4, this);
    grdMismatch->setObjectName(QStringLiteral("grdMismatch"));
    grdMismatch->setHorizontalHeaderLabels({QStringLiteral("Axis"), QStringLiteral("Register"),
                                            QStringLiteral("Written"), QStringLiteral("Read")});
    grdMismatch->verticalHeader()->hide();
    // Rows cannot be edited and are selected whole, as the table only reports.
    grdMismatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMismatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < int(mismatches.size()); ++row) {
        const ImageMismatch& m = mismatches[row];
        // Cells in header order: axis letter, register title, value written, value read.
        const QStringList cells{axisLetter(m.reg.axis), m.reg.title(), m.writtenText(),
                                m.readText()};
        for (int column = 0; column < 4; ++column)
            grdMismatch->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    grdMismatch->resizeColumnsToContents();
    // Stretching the last column after fitting the others fills the remaining width with the read
    // values.
    grdMismatch->horizontalHeader()->setStretchLastSection(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(grdMismatch);
    layout->addLayout(buttons);
    resize(460, 280);
    // Named only after every control exists, since the names are looked up by object name.
    applyAccessibleNames(*this);
}

}  // namespace kx4

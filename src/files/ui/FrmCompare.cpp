/*
 * Builds the comparison dialog from a list of differences: a summary line, a kind filter, a
 * four-column list and buttons that choose one side. Each list item keeps its difference kind
 * under kKindRole, and applyFilter hides items by that kind whenever the filter's index changes.
 * The two side buttons accept the dialog before emitting their signal, so its result is Accepted
 * by the time the caller hears it; Close rejects.
 */
#include "files/ui/FrmCompare.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kx4 {

namespace {

// Item data role that holds the DataDifference kind as an int, read back by applyFilter.
constexpr int kKindRole = Qt::UserRole;

}  // namespace

FrmCompare::FrmCompare(const QString& fileName, const QList<DataDifference>& differences,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(
        QStringLiteral("Compare with Controller - %1").arg(QFileInfo(fileName).fileName()));

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    // With no differences the summary is NoDifferenceText instead of a count; three differences in
    // a.kxd read "3 differences between a.kxd and the controller."
    lblSummary->setText(differences.isEmpty()
                            ? NoDifferenceText()
                            : QStringLiteral("%1 differences between %2 and the controller.")
                                  .arg(differences.size())
                                  .arg(QFileInfo(fileName).fileName()));

    cboFilter = new QComboBox(this);
    cboFilter->setObjectName(QStringLiteral("cboFilter"));
    // The item order must match the Filter enum values, because applyFilter compares the current
    // index with them.
    cboFilter->addItems(
        {QStringLiteral("All"), QStringLiteral("Parameters"), QStringLiteral("Programs")});
    auto* filterLabel = new QLabel(QStringLiteral("&Show:"), this);
    // The buddy lets Alt+S put the focus on the filter.
    filterLabel->setBuddy(cboFilter);

    lstDifferences = new QTreeWidget(this);
    lstDifferences->setObjectName(QStringLiteral("lstDifferences"));
    lstDifferences->setRootIsDecorated(false);
    lstDifferences->setHeaderLabels({QStringLiteral("Axis"), QStringLiteral("Setting"),
                                     QStringLiteral("File"), QStringLiteral("Controller")});
    lstDifferences->setAccessibleName(QStringLiteral("Differences"));
    for (const DataDifference& d : differences) {
        auto* item = new QTreeWidgetItem(
            lstDifferences, {axisLetter(d.axis), d.name, d.fileValue, d.controllerValue});
        // Only column 0 carries the kind; the other columns hold display text.
        item->setData(0, kKindRole, int(d.kind));
    }
    for (int c = 0; c < 4; ++c) lstDifferences->resizeColumnToContents(c);
    // An empty list is hidden, the filter is disabled below and the window is made shorter.
    lstDifferences->setVisible(!differences.isEmpty());

    cmdDownloadFile = new QPushButton(QStringLiteral("&Download this file"), this);
    cmdDownloadFile->setObjectName(QStringLiteral("cmdDownloadFile"));
    cmdOpenController = new QPushButton(QStringLiteral("&Open controller data"), this);
    cmdOpenController->setObjectName(QStringLiteral("cmdOpenController"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(cboFilter);
    filterRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDownloadFile);
    buttons->addWidget(cmdOpenController);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addLayout(filterRow);
    layout->addWidget(lstDifferences, 1);
    layout->addLayout(buttons);
    cboFilter->setEnabled(!differences.isEmpty());

    connect(cboFilter, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(cmdDownloadFile, &QPushButton::clicked, this, [this] {
        accept();
        emit downloadFileAsked();
    });
    connect(cmdOpenController, &QPushButton::clicked, this, [this] {
        accept();
        emit openControllerAsked();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Height 120 for the summary alone, 360 with the list.
    resize(620, differences.isEmpty() ? 120 : 360);
}

// Items are hidden or shown in place, never removed, so going back to All shows every line again.
void FrmCompare::applyFilter() {
    const int filter = cboFilter->currentIndex();
    for (int i = 0; i < lstDifferences->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstDifferences->topLevelItem(i);
        const int kind = item->data(0, kKindRole).toInt();
        const bool shown = filter == All ||
                           (filter == Parameters && kind == DataDifference::Parameter) ||
                           (filter == Programs && kind == DataDifference::Program);
        item->setHidden(!shown);
    }
}

}  // namespace kx4

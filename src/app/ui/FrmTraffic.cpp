/*
 * A top-level window that shows the traffic model in a table through a poll filter. The check box
 * drives the filter, while the Pause and Clear buttons act on the model directly. Save asks a
 * reused file dialog for a name and then writes the model to that file. Show and hide events tell
 * the model whether the window is visible. Two handlers on the filter's insert signals keep the
 * view on the newest row, but only while it was already at the bottom.
 */
#include "app/ui/FrmTraffic.h"
#include "app/ui/ToolWindowsAccessibility.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/TrafficCellDelegate.h"
#include "base/Prompter.h"
#include "link/traffic/TrafficModel.h"

namespace kx4 {

FrmTraffic::FrmTraffic(TrafficModel& model, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), prompter_(prompter), filter_(model) {
    setObjectName(QStringLiteral("frmTraffic"));
    setWindowTitle(QStringLiteral("Traffic"));

    grdTraffic = new QTableView(this);
    grdTraffic->setObjectName(QStringLiteral("grdTraffic"));
    grdTraffic->setModel(&filter_);
    grdTraffic->setItemDelegate(new TrafficCellDelegate(grdTraffic));
    grdTraffic->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grdTraffic->setWordWrap(false);
    grdTraffic->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTraffic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Thousands of rows: fixed row heights keep insertions and scrolling cheap.
    QHeaderView* rows = grdTraffic->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 4 pixels, so a 15-pixel line gives 19-pixel rows.
    rows->setDefaultSectionSize(grdTraffic->fontMetrics().height() + 4);
    QHeaderView* columns = grdTraffic->horizontalHeader();
    columns->setStretchLastSection(true);
    const QFontMetrics metrics(grdTraffic->font());
    // Each column is as wide as a sample text plus 16 pixels. For example, "115200" sizes the rate
    // column for a six-digit rate. The last column, the line text, takes whatever width is left.
    const auto widthOf = [&metrics](const char* sample) {
        return metrics.horizontalAdvance(QLatin1String(sample)) + 16;
    };
    grdTraffic->setColumnWidth(TrafficModel::TimeColumn, widthOf("00000000"));
    grdTraffic->setColumnWidth(TrafficModel::DirectionColumn, widthOf("Dir"));
    grdTraffic->setColumnWidth(TrafficModel::RateColumn, widthOf("115200"));
    grdTraffic->setColumnWidth(TrafficModel::MarkColumn, widthOf("no request"));

    chkHidePolls = new QCheckBox(QStringLiteral("Hide status polls"), this);
    chkHidePolls->setObjectName(QStringLiteral("chkHidePolls"));
    cmdPause = new QPushButton(QStringLiteral("Pause"), this);
    cmdPause->setObjectName(QStringLiteral("cmdPause"));
    cmdPause->setCheckable(true);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdSave = new QPushButton(QStringLiteral("Save..."), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkHidePolls);
    buttons->addStretch(1);
    buttons->addWidget(cmdPause);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTraffic, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    applyAccessibleNames(*this);

    // Hiding polls changes only this window's filter, while Pause and Clear act on the model
    // itself.
    connect(chkHidePolls, &QCheckBox::toggled, &filter_, &TrafficPollFilter::setHidePolls);
    connect(cmdPause, &QPushButton::toggled, &model_, &TrafficModel::setPaused);
    connect(cmdClear, &QPushButton::clicked, &model_, &TrafficModel::clear);
    connect(cmdSave, &QPushButton::clicked, this, &FrmTraffic::askFileName);

    // New rows keep the newest line in view unless the operator scrolled up.
    connect(&filter_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* bar = grdTraffic->verticalScrollBar();
        following_ = bar->value() == bar->maximum();
    });
    connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] {
        // A hidden window does not scroll, even when it was following the newest row.
        if (following_ && isVisible()) grdTraffic->scrollToBottom();
    });
}

// The list takes its lines in batches only while this window shows it.
void FrmTraffic::showEvent(QShowEvent* event) {
    model_.setShown(true);
    QWidget::showEvent(event);
}

void FrmTraffic::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    model_.setShown(false);
}

void FrmTraffic::askFileName() {
    // The dialog is made once and reused, so it keeps its folder between saves. open() returns at
    // once; SaveTo runs only when a file is chosen, and cancelling does nothing.
    if (!dlgSave_) {
        dlgSave_ = new QFileDialog(this, QStringLiteral("Save traffic"));
        dlgSave_->setObjectName(QStringLiteral("dlgSave"));
        dlgSave_->setAcceptMode(QFileDialog::AcceptSave);
        dlgSave_->setNameFilters(
            {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")});
        dlgSave_->setDefaultSuffix(QStringLiteral("txt"));
        connect(dlgSave_, &QFileDialog::fileSelected, this, &FrmTraffic::SaveTo);
    }
    dlgSave_->open();
}

bool FrmTraffic::SaveTo(const QString& fileName) {
    QSaveFile file(fileName);
    // The chain stops at the first failure. If save or open fails, commit is never reached and
    // QSaveFile discards its temporary file, leaving any existing file as it was. Polls are
    // written only when they are not hidden, which matches what the list shows.
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Text) &&
                       model_.save(file, !filter_.hidesPolls()) && file.commit();
    if (!saved)
        prompter_.inform(QStringLiteral("The traffic could not be saved to %1: %2")
                             .arg(fileName, file.errorString()),
                         PromptIcon::Exclamation);
    return saved;
}

}  // namespace kx4

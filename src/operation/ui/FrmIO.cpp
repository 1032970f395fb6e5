/*
 * Builds the input/output monitor window from the constant tables: lamp-and-label cells for the
 * CN3 parallel inputs, for the X and Y axis connector inputs and for the six outputs. applyModel
 * retitles the window and greys or hides the Y parts when there is no Y axis. The event filter
 * catches double clicks on output lamps or labels and reports them as outputDoubleClicked with the
 * output's index 0 to 5.
 */
#include "operation/ui/FrmIO.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "operation/ui/FrmIOAccessibility.h"
#include "widgets/Indexed.h"
#include "widgets/Lamp.h"
#include "widgets/OnLineLabel.h"

namespace kx4 {

namespace {

// A lamp's input bit and its caption; the bit also indexes the lamp and label arrays.
struct InputCell {
    int bit;
    const char* caption;
};

// CN3 inputs, column by column, top to bottom.
constexpr InputCell kCn3Columns[3][4] = {
    {{0, "Home"}, {1, "Strobe"}, {2, "X"}, {3, "Y"}},
    {{8, "RegSL0"}, {9, "RegSL1"}, {10, "RegSL2"}, {11, "RegSL3"}},
    {{12, "RegSL4"}, {13, "RegSL5"}, {4, "Mode0"}, {5, "Mode1"}},
};

// Axis connector inputs, column by column; -1 leaves the cell empty.
constexpr InputCell kAxisColumns[3][3] = {
    {{3, "Inpos"}, {6, "Alarm"}, {-1, ""}},
    {{2, "Stop2"}, {1, "Stop1"}, {0, "Stop0"}},
    {{4, "Limit+"}, {5, "Limit-"}, {7, "EMG"}},
};

// Captions by output index: 0 to 2 are the X outputs and 3 to 5 the Y outputs, as applyModel
// assumes.
constexpr const char* kOutputCaptions[6] = {"Out0", "X Drive", "X Error",
                                            "Out0", "Y Drive", "Y Error"};

}  // namespace

FrmIO::FrmIO(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmIO"));
    setWindowTitle(QStringLiteral("KX4S2A Input/Output"));
    // Closing the main window ends the program even while the monitor is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCn3Group());
    auto* axes = new QHBoxLayout;
    // The X group shows output 0 and the Y group output 3 beneath their inputs.
    axes->addWidget(buildAxisGroup(QStringLiteral("CN4 Xaxis"), pctXInput, lblInputX, "pctXInput",
                                   "lblInputX", 0));
    axes->addWidget(buildAxisGroup(QStringLiteral("CN5 Yaxis"), pctYInput, lblInputY, "pctYInput",
                                   "lblInputY", 3));
    layout->addLayout(axes);
    auto* bottom = new QHBoxLayout;
    lblOnLine = new OnLineLabel(this);
    lblOnLine->setObjectName(QStringLiteral("lblOnLine"));
    lblOnLine->setAlignment(Qt::AlignCenter);
    lblOnLine->setMinimumWidth(90);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    bottom->addWidget(lblOnLine);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    // The filter needs every output widget, so it is installed after the builders have filled all
    // six: CN3 holds 1, 2, 4 and 5, the axis groups 0 and 3.
    for (int i = 0; i < 6; ++i) {
        pctOutput[i]->installEventFilter(this);
        lblOutput[i]->installEventFilter(this);
    }
    applyAccessibleNames(*this);
}

// Makes one row holding a lamp and then its caption, stores both through the reference arguments,
// and returns the row for the caller's grid.
QWidget* FrmIO::lampWithLabel(Lamp*& lamp, QLabel*& label, const QString& caption,
                              const QString& lampName, const QString& labelName, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    lamp = new Lamp(cell);
    lamp->setObjectName(lampName);
    label = new QLabel(caption, cell);
    label->setObjectName(labelName);
    row->addWidget(lamp);
    row->addWidget(label);
    row->addStretch();
    return cell;
}

QGroupBox* FrmIO::buildCn3Group() {
    auto* group = new QGroupBox(QStringLiteral("CN3 Parallel"), this);
    group->setObjectName(QStringLiteral("fraCN3"));
    auto* grid = new QGridLayout(group);
    // CN3 bits 6, 7, 14 and 15 get no cell, so those array entries are never assigned here.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            const InputCell& cell = kCn3Columns[column][row];
            // Bit 3, the Y input, gets the fixed name lblInputCN3Y instead of an indexed one.
            const QString labelName =
                cell.bit == 3 ? QStringLiteral("lblInputCN3Y") : indexed("lblInputCN3", cell.bit);
            grid->addWidget(lampWithLabel(pctCN3Input[cell.bit], lblInputCN3[cell.bit],
                                          QLatin1String(cell.caption),
                                          indexed("pctCN3Input", cell.bit), labelName, group),
                            row, column);
        }
    }
    // Kept so that applyModel can grey the Y input's label directly.
    lblInputCN3Y = lblInputCN3[3];
    // Column 3 of the CN3 grid holds X Drive, X Error, Y Drive and Y Error, top to bottom.
    const int outputs[4] = {1, 2, 4, 5};
    for (int row = 0; row < 4; ++row)
        addOutput(outputs[row], QLatin1String(kOutputCaptions[outputs[row]]), group, grid, row, 3);
    return group;
}

QGroupBox* FrmIO::buildAxisGroup(const QString& title, std::array<Lamp*, 8>& lamps,
                                 std::array<QLabel*, 8>& labels, const char* lampName,
                                 const char* labelName, int outputIndex) {
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const InputCell& cell = kAxisColumns[column][row];
            // A -1 entry leaves its grid cell blank; axis bits 0 to 7 each get exactly one cell.
            if (cell.bit < 0) continue;
            grid->addWidget(
                lampWithLabel(lamps[cell.bit], labels[cell.bit], QLatin1String(cell.caption),
                              indexed(lampName, cell.bit), indexed(labelName, cell.bit), group),
                row, column);
        }
    }
    // The axis's output sits in row 3, column 0, below the inputs.
    addOutput(outputIndex, QLatin1String(kOutputCaptions[outputIndex]), group, grid, 3, 0);
    return group;
}

void FrmIO::addOutput(int index, const QString& caption, QWidget* parent, QGridLayout* grid,
                      int row, int column) {
    grid->addWidget(lampWithLabel(pctOutput[index], lblOutput[index], caption,
                                  indexed("pctOutput", index), indexed("lblOutput", index), parent),
                    row, column);
}

void FrmIO::applyModel(const QString& titleModel, bool yEnabled) {
    setWindowTitle(titleModel + QStringLiteral(" Input/Output"));
    // Covers Y outputs 3 to 5, the CN3 Y input and all eight Y axis inputs: when yEnabled is false
    // their labels are greyed and their lamps hidden.
    for (int i = 3; i < 6; ++i) {
        lblOutput[i]->setEnabled(yEnabled);
        pctOutput[i]->setVisible(yEnabled);
    }
    lblInputCN3Y->setEnabled(yEnabled);
    pctCN3Input[3]->setVisible(yEnabled);
    for (int bit = 0; bit < 8; ++bit) {
        lblInputY[bit]->setEnabled(yEnabled);
        pctYInput[bit]->setVisible(yEnabled);
    }
}

void FrmIO::closeEvent(QCloseEvent* event) {
    // The close box only hides the window; a close that the program asks for goes through.
    if (event->spontaneous()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

bool FrmIO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 6; ++i) {
            if (watched == pctOutput[i] || watched == lblOutput[i]) {
                // A disabled label (a Y output of the 1-axis model) does nothing.
                if (static_cast<QWidget*>(watched)->isEnabled()) emit outputDoubleClicked(i);
                // The double click is consumed whether or not it was reported.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kx4

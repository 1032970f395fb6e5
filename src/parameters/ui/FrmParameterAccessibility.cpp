#include "parameters/ui/FrmParameterAccessibility.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "parameters/ui/FrmParameter.h"
#include "widgets/AccessibleNames.h"

namespace kx4 {

namespace {

// Several row labels begin with a blank to indent them.
void nameRow(const QLabel* rowLabel, QWidget* xControl, QWidget* yControl) {
    const QString row = rowLabel->text().trimmed();
    nameControl(xControl, row + QStringLiteral(" of X"));
    nameControl(yControl, row + QStringLiteral(" of Y"));
}

}  // namespace

void applyAccessibleNames(FrmParameter& w) {
    nameControls(w, {
                        {"lblParaHead_19", "Parameter name"},
                        {"lblRang", "Range of value", "Range of the parameter box being edited"},
                        {"lblOnLine", "Link state", "On Line while the controller answers"},
                    });
    // The mode rows' labels stand in lblHead in the order of the rows, with gaps.
    std::size_t mode = 0;
    for (const QLabel* label : w.lblHead) {
        if (!label || mode >= w.cmbModeXaxis.size()) continue;
        nameRow(label, w.cmbModeXaxis[mode], w.cmbModeYaxis[mode]);
        ++mode;
    }
    for (int row = 0; row < kParamCount; ++row)
        nameRow(w.lblParaHead[row], w.txtParaXaxis[row], w.txtParaYaxis[row]);
    for (int i = 0; i < kHomeCount; ++i)
        nameRow(w.lblHomeHead[i], w.cmbHomeXaxis[i], w.cmbHomeYaxis[i]);
}

}  // namespace kx4

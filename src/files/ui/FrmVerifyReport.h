#pragma once

#include <QDialog>
#include <QList>

#include "files/ControllerImage.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kx4 {

// frmVerifyReport: the registers a download's read-back found different, one
// row each with the axis, the register, the value written and the value read
// (hexadecimal, as the register holds it). Modal; created for each showing.
class FrmVerifyReport : public QDialog {
    Q_OBJECT
public:
    FrmVerifyReport(const QList<ImageMismatch>& mismatches, QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    QTableWidget* grdMismatch = nullptr;
    QPushButton* cmdOK = nullptr;
};

}  // namespace kx4

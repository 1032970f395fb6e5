#pragma once

#include <QDialog>

#include "files/DataCompare.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kx4 {

// What a data file and the controller hold differently, one line per
// setting or program row, file and controller side by side. The filter
// shows everything, the parameters or the programs; the two buttons take one
// side (the window closes; the caller runs the download or the upload).
class FrmCompare : public QDialog {
    Q_OBJECT
public:
    enum Filter { All = 0, Parameters = 1, Programs = 2 };

    FrmCompare(const QString& fileName, const QList<DataDifference>& differences,
               QWidget* parent = nullptr);

    QComboBox* cboFilter = nullptr;
    QLabel* lblSummary = nullptr;
    QTreeWidget* lstDifferences = nullptr;
    QPushButton* cmdDownloadFile = nullptr;
    QPushButton* cmdOpenController = nullptr;
    QPushButton* cmdClose = nullptr;

signals:
    void downloadFileAsked();
    void openControllerAsked();

private:
    void applyFilter();
};

}  // namespace kx4

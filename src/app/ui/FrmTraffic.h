#pragma once

#include <QWidget>

#include "link/traffic/TrafficPollFilter.h"

class QCheckBox;
class QFileDialog;
class QPushButton;
class QTableView;

namespace kx4 {

class Prompter;
class TrafficModel;

// The lines on the wire as a list, newest at the bottom: time since the port
// opened, direction, rate, why a line was dropped, and its text. The status
// polls can be hidden; the list can be paused, cleared and saved as plain
// text (what the list shows: with or without the polls). Created once; the
// close box hides it.
class FrmTraffic : public QWidget {
    Q_OBJECT
public:
    FrmTraffic(TrafficModel& model, Prompter& prompter, QWidget* parent = nullptr);

    QTableView* grdTraffic;
    QCheckBox* chkHidePolls;
    QPushButton* cmdPause;  // checkable: down while paused
    QPushButton* cmdClear;
    QPushButton* cmdSave;

    // Writes the list to the file; tells the operator when it cannot.
    bool SaveTo(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void askFileName();

    TrafficModel& model_;
    Prompter& prompter_;
    TrafficPollFilter filter_;
    QFileDialog* dlgSave_ = nullptr;
    bool following_ = true;  // the view was at the bottom before new rows came
};

}  // namespace kx4

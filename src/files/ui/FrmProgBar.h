#pragma once

#include <QDialog>

#include "files/TransferRun.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kx4 {

class CancelToken;

// frmProgBar: the progress of a transfer run, one step per register, with a
// Cancel button that asks the running transfer to stop at its next check.
// Created for each run, over the window it belongs to; the run hides it at
// its end (closing it would ask to cancel). It stays usable while the
// working windows are locked.
class FrmProgBar : public QDialog, public RunProgress {
    Q_OBJECT
public:
    // Cancel asks the run's token to stop.
    explicit FrmProgBar(CancelToken& cancel, QWidget* parent = nullptr);

    // A stage of the run: its title in lblMsg, the bar at 0 of its registers,
    // the window shown without blocking.
    void startStage(const TransferStage& stage) override;
    void advance() override;
    void hideWindow() override { hide(); }

    QLabel* lblMsg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    // Escape and the close box cancel as the button does, so that a transfer
    // never runs on without its window.
    void reject() override;

private:
    CancelToken& cancel_;
};

}  // namespace kx4

#pragma once

#include <QObject>
#include <QPointer>

#include "operation/TrendBuffer.h"
#include "operation/TrendRecorder.h"
#include "operation/ui/FrmTrend.h"

namespace kx4 {

class FrmMain;
class Prompter;
class StatusDisplay;

// The trend of the Help menu: the rings record from start-up, so the window
// shows the last ten minutes however late it is opened; the window is made
// on first use and owned by the main window.
class TrendWindow : public QObject {
    Q_OBJECT
public:
    TrendWindow(StatusDisplay& status, Prompter& prompter, FrmMain& frmMain,
                QObject* parent = nullptr);

    void Show();
    const TrendBuffer& buffer() const { return buffer_; }
    TrendRecorder& recorder() { return recorder_; }
    // The window, once opened (null before).
    FrmTrend* window() const { return frmTrend_; }

private:
    TrendBuffer buffer_;
    TrendRecorder recorder_;
    Prompter& prompter_;
    FrmMain& frmMain_;
    QPointer<FrmTrend> frmTrend_;
};

}  // namespace kx4

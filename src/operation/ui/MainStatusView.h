#pragma once

#include <QObject>

namespace kx4 {

class FrmMain;
class Host;

// Shows what the status replies bring on the main window: positions, speeds,
// executing registers and the run and error lamps, and which of them are old
// because their polls went unanswered or the link went down.
class MainStatusView : public QObject {
    Q_OBJECT
public:
    MainStatusView(Host& host, FrmMain& frmMain, QObject* parent = nullptr);
};

}  // namespace kx4

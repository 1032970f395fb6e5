#pragma once

#include <QObject>

#include "base/AppSettings.h"
#include "link/ActiveLevels.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/MainDisplay.h"
#include "link/ParameterSource.h"
#include "link/Poller.h"
#include "link/RegisterTransactions.h"
#include "link/ReplyDispatcher.h"
#include "link/RunState.h"
#include "link/SingleWriteQueue.h"
#include "link/StatusDisplay.h"
#include "link/StatusWords.h"
#include "link/WorkingWindows.h"

namespace kx4 {

class Prompter;
class SerialPort;

// The application's shared state and the controller link, wired together:
// the link hands reply lines to the dispatcher, fatal link errors stop the
// poller, a successful probe sets the poll interval. The windows are built on
// top of it; tests build it with a fake port and a recording prompter.
class Host : public QObject {
    Q_OBJECT
public:
    // parameters: the host's copy of the parameters, which outlives the host.
    Host(SerialPort& port, Prompter& prompter, const ParameterSource& parameters,
         QObject* parent = nullptr);

    ControllerState state;
    RunState run;
    AppSettings settings;
    MainDisplay display;
    StatusDisplay status;
    Link link;
    Poller poller;
    RegisterTransactions registers;
    StatusWords statusWords;
    ReplyDispatcher dispatcher;
    // The operator's single writes (parameter registers, program rows), one
    // at a time in the order made.
    SingleWriteQueue singleWrites;
    // The windows a transfer locks and gives the focus back to.
    WorkingWindows windows;

    const ParameterSource& parameters() const { return parameters_; }

    SerialPort& port() { return port_; }
    Prompter& prompter() { return prompter_; }

signals:
    // A VER reply named the model while ApplyModelOnVer is set: the windows
    // take that model.
    void modelToSetUp(const QString& model);

private:
    const ParameterSource& parameters_;
    SerialPort& port_;
    Prompter& prompter_;
};

}  // namespace kx4

#pragma once

#include <QObject>

#include "base/AppSettings.h"
#include "link/ActiveLevels.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/MainDisplay.h"
#include "link/PanelHooks.h"
#include "link/Poller.h"
#include "link/RegisterTransactions.h"
#include "link/ReplyDispatcher.h"
#include "link/SingleWriteQueue.h"
#include "link/StatusDisplay.h"
#include "link/WorkingWindows.h"

namespace kx4 {

class Prompter;
class SerialPort;

// The application's shared state and the controller link, wired together:
// the link hands reply lines to the dispatcher, fatal link errors stop the
// poller, a successful probe sets the poll interval. The windows are built on
// top of it; tests build it with a fake port and a recording prompter.
class Host : public QObject, public PanelHookSource {
    Q_OBJECT
public:
    Host(SerialPort& port, Prompter& prompter, QObject* parent = nullptr);

    ControllerState state;
    AppSettings settings;
    MainDisplay display;
    StatusDisplay status;
    Link link;
    Poller poller;
    ReplyDispatcher dispatcher;
    RegisterTransactions registers;
    // The operator's single writes (parameter registers, program rows), one
    // at a time in the order made.
    SingleWriteQueue singleWrites;
    // The windows a transfer locks and gives the focus back to.
    WorkingWindows windows;

    // Where the input lamps read their active levels; the parameter editor
    // replaces the defaults once it exists.
    const ActiveLevels& activeLevels() const override { return *activeLevels_; }
    void setActiveLevels(const ActiveLevels* levels) {
        activeLevels_ = levels ? levels : &defaultLevels_;
    }

    // The panel's rules that status replies trigger; no-ops until installed.
    CompletionRules& completionRules() override { return *completionRules_; }
    void setCompletionRules(CompletionRules* rules) {
        completionRules_ = rules ? rules : &noCompletion_;
    }
    ControllerRunReactions& runReactions() override { return *runReactions_; }
    void setRunReactions(ControllerRunReactions* r) { runReactions_ = r ? r : &noReactions_; }

    SerialPort& port() { return port_; }
    Prompter& prompter() { return prompter_; }

private:
    DefaultActiveLevels defaultLevels_;
    const ActiveLevels* activeLevels_ = &defaultLevels_;
    CompletionRules noCompletion_;
    CompletionRules* completionRules_ = &noCompletion_;
    ControllerRunReactions noReactions_;
    ControllerRunReactions* runReactions_ = &noReactions_;
    SerialPort& port_;
    Prompter& prompter_;
};

}  // namespace kx4

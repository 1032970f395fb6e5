#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <array>

#include "link/Link.h"
#include "parameters/ParamMap.h"
#include "parameters/ParamRegisterValues.h"

namespace kx4 {

class CommandBracket;
class ParameterStore;
class Poller;
class RegisterTransactions;
class SingleWriteQueue;
struct ControllerState;

// Writes the settings of the parameter store to the controller one register
// at a time, as the operator changes them. What the operator must be told (a
// write the controller did not answer, a value out of range) is signalled as
// it happens; the desktop program shows it.
class ParameterTransfer : public QObject {
    Q_OBJECT
public:
    ParameterTransfer(const ControllerState& state, Link& link, Poller& poller,
                      RegisterTransactions& registers, SingleWriteQueue& singleWrites,
                      ParameterStore& store, QObject* parent = nullptr);

    const ParamRegisterValues& values() const { return values_; }

    // One register with three tries; message 151 when unanswered, once per
    // register while queued single writes keep running.
    bool WriteParamChecked(int axis, int reg16);

    // A single write while polling is paused, then "SET X" or "SET Y". A write
    // the controller never acknowledged marks the axis changed, so the exit
    // prompt still offers to save it.
    bool ApplyParamRegister(int axis, int reg16);

    // ApplyParamRegister through the single-write queue: a change made while a
    // write waits for its reply is written after it, and of several changes
    // to one register only the newest. Dropped when `context` is gone first.
    void QueueParamRegister(int axis, int reg16, const QObject* context);

    // The operator chose an item of a choice setting. The setting shares its
    // packed register with others; while the host's copy of that register is
    // not known to match the controller's, the register is read first and the
    // other settings in it are taken into the store, so the write changes the
    // chosen setting alone. A register that cannot be read is not written
    // (message 151) and the axis is marked changed.
    bool ApplyChoice(int axis, const ChoiceSpec& changed);

    // ApplyChoice through the single-write queue, like QueueParamRegister.
    void QueueChoice(int axis, const ChoiceSpec& changed, const QObject* context);

signals:
    void told(const kx4::LinkMessage& message);

private:
    void tellUnanswered();
    bool writeAndSet(CommandBracket& bracket, int axis, int reg16);
    bool applyChoices(int axis, int reg16, const QList<const ChoiceSpec*>& changed);
    bool takeControllerChoices(int axis, int reg16, const QList<const ChoiceSpec*>& changed);

    const ControllerState& state_;
    Link& link_;
    Poller& poller_;
    RegisterTransactions& registers_;
    SingleWriteQueue& singleWrites_;
    ParameterStore& store_;
    ParamRegisterValues values_;
    // Registers (axis * 256 + register) whose message 151 was shown since the
    // single-write queue last started.
    QSet<int> unansweredShown_;
    // Choice settings changed by queued writes not yet run, per axis.
    std::array<QSet<const ChoiceSpec*>, 2> pendingChoices_;
};

}  // namespace kx4

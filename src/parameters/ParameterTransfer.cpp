/*
 * Turns each operator change in the parameter store into a write of one controller register, run
 * through the single-write queue so that changes follow each other in order. A write opens a
 * CommandBracket, builds the register value from the store, writes it and, once answered, sends
 * SET for the axis; a write that goes unanswered marks the axis changed. Choice settings share
 * packed registers: while the store does not know the host's copy of a register to match the
 * controller's, the register is read first and the settings not being changed are taken from the
 * controller. The known marks are dropped each time the link finds a controller.
 */
#include "parameters/ParameterTransfer.h"

#include "base/Messages.h"
#include "link/CommandBracket.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/Poller.h"
#include "link/RegisterCommands.h"
#include "link/RegisterTransactions.h"
#include "link/SingleWriteQueue.h"
#include "link/Units.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisters.h"
#include "parameters/ParameterStore.h"

namespace kx4 {

namespace {

// The index of a choice setting in its table, or -1.
int indexIn(std::span<const ChoiceSpec> table, const ChoiceSpec& spec) {
    // Compares addresses, so `spec` must be an element of the table itself; a copy of an element
    // gives -1.
    for (int i = 0; i < int(table.size()); ++i)
        if (&table[i] == &spec) return i;
    return -1;
}

}  // namespace

ParameterTransfer::ParameterTransfer(const ControllerState& state, Link& link, Poller& poller,
                                     RegisterTransactions& registers,
                                     SingleWriteQueue& singleWrites, ParameterStore& store,
                                     QObject* parent)
    : QObject(parent),
      state_(state),
      link_(link),
      poller_(poller),
      registers_(registers),
      singleWrites_(singleWrites),
      store_(store),
      values_(store) {
    // A controller just found may hold anything.
    QObject::connect(&link, &Link::controllerFound, &store, &ParameterStore::forgetPackedRegisters);
}

bool ParameterTransfer::WriteParamChecked(int axis, int reg16) {
    QStringList refused;
    // Values the store holds but the register cannot take come back as texts in `refused`; each is
    // told before the write with number 0 and no icon.
    const qint32 value = values_.BuildRegisterValue(axis, reg16, refused);
    for (const QString& text : refused) emit told({0, text, PromptIcon::None});
    link_.DrainInput();
    const auto outcome = WriteParamTransaction(registers_, axisLetter(axis), reg16, value, nullptr);
    // One key per axis and register, for example axis 1, register 5 gives 261; keys stay distinct
    // while reg16 is below 256.
    const int shownKey = axis * 256 + reg16;
    if (outcome == RegisterTransactions::Outcome::Answered) {
        unansweredShown_.remove(shownKey);
        return true;
    }
    // Changes queued behind a write to a silent controller fail one after the
    // other; the operator hears about each register once.
    const bool alreadyTold = singleWrites_.busy() && unansweredShown_.contains(shownKey);
    if (singleWrites_.busy()) unansweredShown_.insert(shownKey);
    if (!alreadyTold) tellUnanswered();
    return false;
}

void ParameterTransfer::tellUnanswered() {
    emit told({kWriteNoResponse, LoadMessage(kWriteNoResponse), PromptIcon::Exclamation});
}

bool ParameterTransfer::ApplyParamRegister(int axis, int reg16) {
    CommandBracket bracket(state_, link_, poller_);
    return writeAndSet(bracket, axis, reg16);
}

bool ParameterTransfer::ApplyChoice(int axis, const ChoiceSpec& changed) {
    return applyChoices(axis, changed.reg16, {&changed});
}

bool ParameterTransfer::applyChoices(int axis, int reg16, const QList<const ChoiceSpec*>& changed) {
    CommandBracket bracket(state_, link_, poller_);
    // The read comes first only with the link up. With the link down, writeAndSet writes nothing
    // and marks the axis changed. A failed read also writes nothing.
    if (bracket.linkUp() && !store_.packedRegisterKnown(axis, reg16) &&
        !takeControllerChoices(axis, reg16, changed)) {
        store_.setChanged(axis, true);
        return false;
    }
    return writeAndSet(bracket, axis, reg16);
}

bool ParameterTransfer::writeAndSet(CommandBracket& bracket, int axis, int reg16) {
    // Short-circuits: with the link down no write is tried.
    const bool ok = bracket.linkUp() && WriteParamChecked(axis, reg16);
    // A failed write leaves the host's copy as it was: once known, it holds
    // the operator's choices, which a later read must not overturn.
    if (ok) store_.setPackedRegisterKnown(axis, reg16, true);
    if (ok)
        bracket.send(QStringLiteral("SET ") + axisLetter(axis));
    else
        store_.setChanged(axis, true);
    return ok;
}

bool ParameterTransfer::takeControllerChoices(int axis, int reg16,
                                              const QList<const ChoiceSpec*>& changed) {
    link_.DrainInput();
    // Two 16-bit registers share one 32-bit register: reg16 7 reads register 3 and uses its high
    // half (odd reg16), while reg16 6 would use the low half of the same register.
    const auto outcome = registers_.Transact(ReadRegisterCommand(axisLetter(axis), reg16 / 2),
                                             {QStringLiteral("IXR")}, nullptr);
    const auto data = outcome == RegisterTransactions::Outcome::Answered
                          ? RegisterData(RegisterReplyData(registers_.RegisterReply()))
                          : std::nullopt;
    if (!data) {
        tellUnanswered();
        return false;
    }
    const quint16 packed = reg16 % 2 ? quint16(*data >> 16) : quint16(*data & 0xFFFF);
    const ParamChoices chosen = store_.choices(axis);
    // Starts from the host's choices so that unpacking replaces only the fields of this register.
    // The settings being changed are then put back to the operator's choice.
    ParamChoices controller = chosen;
    UnpackChoiceRegister(reg16, packed, controller);
    for (const ChoiceSpec* spec : changed) {
        const int modeIndex = indexIn(ModeTable(), *spec);
        const int homeIndex = indexIn(HomeTable(), *spec);
        if (modeIndex >= 0) controller.mode[modeIndex] = chosen.mode[modeIndex];
        if (homeIndex >= 0) controller.home[homeIndex] = chosen.home[homeIndex];
    }

    // Only settings held in this register go to the store, and each emits settingChanged so the
    // window shows the controller's values.
    for (int i = 0; i < kModeCount; ++i)
        if (ModeTable()[i].reg16 == reg16) store_.setModeItem(axis, i, controller.mode[i]);
    for (int i = 0; i < kHomeCount; ++i)
        if (HomeTable()[i].reg16 == reg16) store_.setHomeItem(axis, i, controller.home[i]);
    store_.setPackedRegisterKnown(axis, reg16, true);
    return true;
}

void ParameterTransfer::QueueParamRegister(int axis, int reg16, const QObject* context) {
    // A new run of the queue starts with no register told, so each failure in it is reported once
    // again.
    if (!singleWrites_.busy()) unansweredShown_.clear();
    singleWrites_.enqueue(
        QStringLiteral("param %1 %2").arg(axisLetter(axis)).arg(reg16),
        [this, axis, reg16] { ApplyParamRegister(axis, reg16); }, context);
}

void ParameterTransfer::QueueChoice(int axis, const ChoiceSpec& changed, const QObject* context) {
    if (!singleWrites_.busy()) unansweredShown_.clear();
    // One write per packed register, as for the other registers; the job
    // keeps every setting chosen meanwhile, so a read-first write takes the
    // controller's values for the others only.
    const int reg16 = changed.reg16;
    // Later jobs for the same register replace earlier ones, so the job that runs takes every
    // pending setting of its register, including those whose own job was dropped.
    pendingChoices_[axis].insert(&changed);
    singleWrites_.enqueue(
        QStringLiteral("param %1 %2").arg(axisLetter(axis)).arg(reg16),
        [this, axis, reg16] {
            QList<const ChoiceSpec*> specs;
            for (auto it = pendingChoices_[axis].begin(); it != pendingChoices_[axis].end();) {
                if ((*it)->reg16 == reg16) {
                    specs.append(*it);
                    // erase returns the next element, so the loop can remove entries while it
                    // walks the set.
                    it = pendingChoices_[axis].erase(it);
                } else {
                    ++it;
                }
            }
            applyChoices(axis, reg16, specs);
        },
        context);
}

}  // namespace kx4

#include "parameters/ParameterTransfer.h"

#include "base/Messages.h"
#include "base/Prompter.h"
#include "link/CommandBracket.h"
#include "link/ControllerState.h"
#include "link/Link.h"
#include "link/Poller.h"
#include "link/RegisterTransactions.h"
#include "link/SingleWriteQueue.h"
#include "link/Units.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisters.h"
#include "parameters/ParamSettings.h"

namespace kx4 {

namespace {

constexpr int kDownloadNoResponse = 147;
constexpr int kWriteNoResponse = 151;

}  // namespace

ParameterTransfer::ParameterTransfer(ControllerState& state, Link& link, Poller& poller,
                                     Prompter& prompter, RegisterTransactions& registers,
                                     SingleWriteQueue& singleWrites, ParamSettings& settings)
    : state_(state),
      link_(link),
      poller_(poller),
      prompter_(prompter),
      registers_(registers),
      singleWrites_(singleWrites),
      settings_(settings),
      values_(state, prompter, settings) {}

void ParameterTransfer::FillParamWindow(int axis, const ParamRegisterTable& table) {
    // Filling is not editing: the editor must send nothing meanwhile.
    const bool wasLoading = state_.ParamLoading;
    state_.ParamLoading = true;
    const auto& rows = table[axis];

    for (const int reg16 : {kModeRegister, kHomeRegister}) {
        const auto packed = UploadedRegister16(rows, reg16);
        if (!packed) continue;
        ParamChoices choices = settings_.choices(axis);
        UnpackChoiceRegister(reg16, *packed, choices);
        for (int i = 0; i < kModeCount; ++i)
            if (ModeTable()[i].reg16 == reg16) settings_.setModeItem(axis, i, choices.mode[i]);
        for (int i = 0; i < kHomeCount; ++i)
            if (HomeTable()[i].reg16 == reg16) settings_.setHomeItem(axis, i, choices.home[i]);
    }

    // The scale comes first, since the positions are shown through it.
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.field == ParamField::Signed24) continue;
        const auto value = UploadedParam(rows, spec.number);
        if (!value) continue;
        settings_.setParamText(axis, spec.box, FormatNumber(*value, 0));
        state_.ParamValue[axis][spec.number] = *value;
    }
    for (const ParamSpec& spec : ParamTable()) {
        if (spec.field != ParamField::Signed24) continue;
        const auto pulses = UploadedParam(rows, spec.number);
        if (!pulses) continue;
        const QString letter = axisLetter(axis);
        const QString shown = FormatUnits(state_, letter, PulsesToUnits(state_, letter, *pulses));
        settings_.setParamText(axis, spec.box, shown);
        state_.ParamValue[axis][spec.number] = ParseNumber(shown, nullptr);
    }
    state_.ParamLoading = wasLoading;
}

bool ParameterTransfer::DownloadParamRegisters(int axis) {
    const QString letter = axisLetter(axis);
    link_.DrainInput();
    for (const int reg16 : ParamDownloadOrder()) {
        if (state_.TransferCancel) return false;
        registers_.AdvanceProgress();
        const qint32 value = values_.BuildRegisterValue(axis, reg16);
        const auto outcome = WriteParamTransaction(registers_, letter, reg16, value,
                                                   RegisterTransactions::Cancel::Honoured);
        if (outcome == RegisterTransactions::Outcome::Cancelled) return false;
        if (outcome == RegisterTransactions::Outcome::Unanswered) {
            prompter_.inform(LoadMessage(kDownloadNoResponse), PromptIcon::Exclamation);
            return false;
        }
    }
    return true;
}

bool ParameterTransfer::WriteParamChecked(int axis, int reg16) {
    const qint32 value = values_.BuildRegisterValue(axis, reg16);
    link_.DrainInput();
    const auto outcome = WriteParamTransaction(registers_, axisLetter(axis), reg16, value,
                                               RegisterTransactions::Cancel::Ignored);
    const int shownKey = axis * 256 + reg16;
    if (outcome == RegisterTransactions::Outcome::Answered) {
        unansweredShown_.remove(shownKey);
        return true;
    }
    // Changes queued behind a write to a silent controller fail one after the
    // other; the operator hears about each register once.
    const bool told = singleWrites_.busy() && unansweredShown_.contains(shownKey);
    if (singleWrites_.busy()) unansweredShown_.insert(shownKey);
    if (!told) prompter_.inform(LoadMessage(kWriteNoResponse), PromptIcon::Exclamation);
    return false;
}

bool ParameterTransfer::ApplyParamRegister(int axis, int reg16) {
    CommandBracket bracket(state_, link_, poller_);
    const bool ok = bracket.linkUp() && WriteParamChecked(axis, reg16);
    if (ok)
        bracket.send(QStringLiteral("SET ") + axisLetter(axis));
    else
        state_.ParamDirty[axis] = true;
    return ok;
}

void ParameterTransfer::QueueParamRegister(int axis, int reg16, const QObject* context) {
    if (!singleWrites_.busy()) unansweredShown_.clear();
    singleWrites_.enqueue(
        QStringLiteral("param %1 %2").arg(axisLetter(axis)).arg(reg16),
        [this, axis, reg16] { ApplyParamRegister(axis, reg16); }, context);
}

}  // namespace kx4

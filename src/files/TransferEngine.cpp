/*
 * Moves registers over the host's link. Upload and Verify read plans one register at a time
 * through readRegister, while Download writes an ordered plan through Transact and sends SET after
 * each axis's parameters. Every register gets the same treatment: input is drained when a new
 * block begins, the stop is checked before and after the observer is told, and the transaction can
 * be cancelled. stopped() sorts any interruption into LinkLost, Cancelled or Failed. runRegisters_
 * holds the register count of the current call for every stage report.
 */
#include "files/TransferEngine.h"

#include "base/CancelToken.h"
#include "base/Messages.h"
#include "link/Host.h"
#include "link/RegisterCommands.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisters.h"
#include "program/ProgramEncoding.h"

namespace kx4 {

namespace {

const QString kVerifyTitle = QStringLiteral("Verify.");

// Parameter registers use the parameter write command; every other kind is written as a plain
// 32-bit register.
QString writeCommand(const ImageWrite& write) {
    const QString letter = axisLetter(write.reg.axis);
    if (write.reg.kind == ImageRegister::Parameter)
        return WriteParamRegisterCommand(letter, write.reg.reg, write.value);
    return WriteRegister32Command(letter, write.reg.reg, write.value);
}

// A parameter write counts as answered on either of two replies, any other write on one.
QStringList writeReplies(const ImageWrite& write) {
    if (write.reg.kind == ImageRegister::Parameter)
        return {QStringLiteral("IXS"), QStringLiteral("IHS")};
    return {QStringLiteral("IXS")};
}

// A block is a stretch of registers with the same kind and axis; the plans drain input whenever
// they enter a new one.
bool sameBlock(const ImageRegister& a, const ImageRegister& b) {
    return a.kind == b.kind && a.axis == b.axis;
}

// Counts the whole plan, not just the adjacent stretch, since it sets a stage's register total.
int countOfKind(const QList<ImageWrite>& plan, ImageRegister::Kind kind) {
    int n = 0;
    for (const ImageWrite& write : plan) n += write.reg.kind == kind;
    return n;
}

}  // namespace

TransferEngine::TransferEngine(Host& host, TransferObserver& observer, const CancelToken& cancel)
    : host_(host), observer_(observer), cancel_(cancel) {}

bool TransferEngine::stopRequested() const {
    return cancel_.requested() || !host_.state.Connected();
}

void TransferEngine::startStage(int message, const QString& title, int registers) {
    observer_.stageStarted({message, title, registers, runRegisters_});
}

// The link is checked first, so a cancel while the link is down still ends as LinkLost. Only with
// the link up and no cancel does the stop count as an unanswered register with its message.
TransferOutcome TransferEngine::stopped(const ImageRegister& at, int noResponseMessage) const {
    TransferOutcome outcome;
    outcome.stoppedAt = at;
    if (!host_.state.Connected()) {
        outcome.result = TransferOutcome::LinkLost;
    } else if (cancel_.requested()) {
        outcome.result = TransferOutcome::Cancelled;
    } else {
        outcome.result = TransferOutcome::Failed;
        outcome.message = noResponseMessage;
        outcome.text = LoadMessage(noResponseMessage);
    }
    return outcome;
}

std::optional<TransferOutcome> TransferEngine::readRegister(const QList<ImageRegister>& plan,
                                                            qsizetype i, QString* data) {
    const ImageRegister& reg = plan[i];
    if (i == 0 || !sameBlock(plan[i - 1], reg)) host_.link.DrainInput();
    if (stopRequested()) return stopped(reg, kUploadNoResponse);
    observer_.registerStarted(reg);
    // Checked again after the observer returns, so a cancel asked while it ran stops the run
    // before any command goes out.
    if (stopRequested()) return stopped(reg, kUploadNoResponse);
    const auto answer =
        host_.registers.ReadRegister32(axisLetter(reg.axis), reg.reg, data, &cancel_);
    // Any answer but Answered goes through stopped(), which finds the cause from the link and the
    // token.
    if (answer != RegisterTransactions::Outcome::Answered) return stopped(reg, kUploadNoResponse);
    return std::nullopt;
}

TransferOutcome TransferEngine::read(const QList<ImageRegister>& plan, UploadedData& into) {
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const ImageRegister& reg = plan[i];
        QString data;
        if (auto stop = readRegister(plan, i, &data)) return *stop;
        // An observer that answers false ends the run as Cancelled at this register, with no
        // message.
        if (!RegisterData(data) && !observer_.continueAfterBadData(reg)) {
            TransferOutcome outcome;
            outcome.result = TransferOutcome::Cancelled;
            outcome.stoppedAt = reg;
            return outcome;
        }
        // Block registers are indexed from kParamBlockFirst, so register kParamBlockFirst + 2
        // lands in slot 2; program registers land at their own number.
        if (reg.kind == ImageRegister::ParameterBlock)
            into.params[reg.axis][reg.reg - kParamBlockFirst] = data;
        else
            into.programs[reg.axis][reg.reg] = DecodeProgramRegister(data);
    }
    return {};
}

TransferOutcome TransferEngine::Upload(AxisFlags paramAxes, AxisFlags programAxes,
                                       UploadedData& into) {
    const QList<ImageRegister> params = ParamReadPlan(paramAxes);
    const QList<ImageRegister> programs = ProgramPlan(programAxes);
    // Both plans together, so the stage reports carry the size of the whole upload.
    runRegisters_ = int(params.size() + programs.size());
    if (!params.isEmpty()) {
        startStage(kParamUploadStage, LoadMessage(kParamUploadStage), int(params.size()));
        const TransferOutcome outcome = read(params, into);
        if (!outcome.ok()) return outcome;
        // A short pause between the stages, as the design has it.
        if (!programs.isEmpty()) host_.poller.Pause10ms();
    }
    if (!programs.isEmpty()) {
        startStage(kProgramUploadStage, LoadMessage(kProgramUploadStage), int(programs.size()));
        return read(programs, into);
    }
    return {};
}

// False when the link is gone before the command or after the wait through the poller.
bool TransferEngine::sendSet(int axis) {
    if (!host_.state.Connected()) return false;
    host_.link.SendCommand(QStringLiteral("SET ") + axisLetter(axis));
    host_.poller.WaitCommandWait();
    return host_.state.Connected();
}

TransferOutcome TransferEngine::Download(const QList<ImageWrite>& plan) {
    runRegisters_ = int(plan.size());
    TransferOutcome outcome;
    // Carries the writes acknowledged so far into the stop outcome, so the caller learns what
    // stayed written.
    const auto stop = [&](const ImageRegister& at) {
        TransferOutcome result = stopped(at, kDownloadNoResponse);
        result.written = outcome.written;
        result.lastWritten = outcome.lastWritten;
        return result;
    };
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const ImageWrite& write = plan[i];
        // A stage starts whenever the kind changes: ten parameter writes followed by four program
        // writes give stages of 10 and 4.
        const bool firstOfKind = i == 0 || plan[i - 1].reg.kind != write.reg.kind;
        if (firstOfKind) {
            const int stage = write.reg.kind == ImageRegister::Program ? kProgramDownloadStage
                                                                       : kParamDownloadStage;
            startStage(stage, LoadMessage(stage), countOfKind(plan, write.reg.kind));
        }
        if (i == 0 || !sameBlock(plan[i - 1].reg, write.reg)) host_.link.DrainInput();
        if (stopRequested()) return stop(write.reg);
        observer_.registerStarted(write.reg);
        if (stopRequested()) return stop(write.reg);
        const auto answer =
            host_.registers.Transact(writeCommand(write), writeReplies(write), &cancel_);
        if (answer != RegisterTransactions::Outcome::Answered) return stop(write.reg);
        outcome.written << write;
        outcome.lastWritten = write.reg;
        // SET follows only a parameter write that ends its block: with X parameters then Y
        // parameters, SET X goes after the last X write and SET Y after the last Y write. A failed
        // SET stops the run at that register.
        const bool lastOfAxis = i + 1 == plan.size() || !sameBlock(plan[i + 1].reg, write.reg);
        if (write.reg.kind == ImageRegister::Parameter && lastOfAxis && !sendSet(write.reg.axis))
            return stop(write.reg);
    }
    return outcome;
}

TransferOutcome TransferEngine::Verify(const QList<ImageWrite>& written) {
    // Parameters are read back as whole block registers for every axis that had one written;
    // program registers are read one by one after them.
    AxisFlags paramAxes{};
    for (const ImageWrite& write : written)
        if (write.reg.kind == ImageRegister::Parameter) paramAxes[write.reg.axis] = true;
    QList<ImageRegister> plan = ParamReadPlan(paramAxes);
    for (const ImageWrite& write : written)
        if (write.reg.kind == ImageRegister::Program) plan << write.reg;
    runRegisters_ = int(plan.size());
    startStage(0, kVerifyTitle, int(plan.size()));

    TransferOutcome outcome;
    ParamRegisterTable params{};
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const ImageRegister& reg = plan[i];
        QString data;
        if (auto stop = readRegister(plan, i, &data)) return *stop;
        if (reg.kind == ImageRegister::ParameterBlock) {
            params[reg.axis][reg.reg - kParamBlockFirst] = data;
            continue;
        }
        // Unreadable data becomes ~write.value, so it always differs, and is recorded as
        // 0xFFFFFFFF.
        for (const ImageWrite& write : written)
            if (write.reg == reg && (RegisterData(data).value_or(~write.value) != write.value))
                outcome.mismatches << ImageMismatch{write.reg, write.value,
                                                    RegisterData(data).value_or(0xFFFFFFFFu)};
    }

    // The parameters in register order, before the programs.
    QList<ImageMismatch> paramMismatches;
    for (const ImageWrite& write : written) {
        if (write.reg.kind != ImageRegister::Parameter) continue;
        const int reg16 = write.reg.reg;
        // Two 16-bit parameter registers share one 32-bit block register: reg16 / 2 picks it. If
        // the block reads 0x00120034, an odd reg16 reads 0x0012 and an even one 0x0034, unless the
        // register is whole, which keeps all 32 bits.
        const auto whole = RegisterData(params[write.reg.axis][reg16 / 2 - kParamBlockFirst]);
        std::optional<quint32> read = whole;
        if (whole && !IsWholeRegister32(reg16)) read = reg16 % 2 ? *whole >> 16 : *whole & 0xFFFFu;
        // Only the bits the controller keeps are compared, so bits outside the field never count
        // as a mismatch.
        const quint32 kept = KeptBits(write.reg);
        if (read && (*read & kept) == (write.value & kept)) continue;
        paramMismatches << ImageMismatch{write.reg, write.value, read.value_or(0xFFFFFFFFu)};
    }
    // Parameter mismatches come first, in written order, then the program ones.
    outcome.mismatches = paramMismatches + outcome.mismatches;

    if (!outcome.mismatches.isEmpty()) {
        outcome.result = TransferOutcome::Mismatch;
        // The text names the first mismatch only; with three it ends in " (and 2 more)".
        outcome.text = QStringLiteral("Verify failed: ") + outcome.mismatches.first().text();
        if (outcome.mismatches.size() > 1)
            outcome.text += QStringLiteral(" (and %1 more)").arg(outcome.mismatches.size() - 1);
    }
    return outcome;
}

}  // namespace kx4

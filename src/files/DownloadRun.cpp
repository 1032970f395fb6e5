#include "files/DownloadRun.h"

#include "base/Messages.h"
#include "files/ControllerImage.h"

#include "link/Host.h"
#include "parameters/ParameterTransfer.h"
#include "program/ProgramTransfer.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

constexpr int kParamRegisters = 21;
constexpr int kProgramRegisters = 64;

bool writeParameters(TransferRun& run, TransferAxes axes) {
    run.startStage(kParamDownloadStage, kParamRegisters, axes);
    for (const int axis : AxisList(axes)) {
        if (!run.parts().parameters.DownloadParamRegisters(axis)) return false;
        if (!run.send(QStringLiteral("SET ") + axisLetter(axis))) return false;
    }
    return true;
}

bool programsPassCheck(TransferRun& run, TransferAxes axes) {
    TransferParts& parts = run.parts();
    AxisFlags chosen{};
    for (const int axis : AxisList(axes)) chosen[axis] = true;
    QString report;
    if (CheckProgramBeforeDownload(parts.host.state, parts.programs, chosen, &report)) return true;
    if (parts.windows.continueAfterProgramCheck(report)) return true;
    parts.host.state.TransferCancel = true;
    return false;
}

bool writePrograms(TransferRun& run, TransferAxes axes) {
    Host& host = run.parts().host;
    run.startStage(kProgramDownloadStage, kProgramRegisters, axes);
    ProgramTransfer transfer(host.state, host.link, host.registers, run.parts().programs);
    for (const int axis : AxisList(axes)) {
        const ProgramOutcome outcome = transfer.DownloadProgramAxis(axis);
        if (outcome.ok()) continue;
        run.warn(outcome.message);
        return false;
    }
    return true;
}

// Reads back every register the run wrote and compares what the controller
// keeps; a register that differs fails the run and is listed for the operator.
bool verifyWrites(TransferRun& run, TransferScope scope, TransferAxes axes) {
    TransferParts& parts = run.parts();
    AxisFlags chosen{};
    for (const int axis : AxisList(axes)) chosen[axis] = true;
    const QList<ImageWrite> writes = DownloadWrites(
        parts.host.state, parts.parameters.settings(), parts.programs,
        HasParameters(scope) ? chosen : AxisFlags{}, HasPrograms(scope) ? chosen : AxisFlags{});
    ImageRunHooks hooks;
    hooks.stageStarted = [&run](const ImageStage& stage) {
        run.startTitledStage(stage.title, stage.registers);
    };
    hooks.registerStarted = [&run](const ImageRegister&) { run.advance(); };
    const ImageRunResult result = VerifyControllerImage(parts.host, writes, hooks);
    if (result.result == ImageRunResult::Mismatch) {
        // The controller lacks what the host holds: the exit prompt must ask.
        for (const ImageMismatch& m : result.mismatches)
            (m.reg.kind == ImageRegister::Program ? parts.host.state.ProgramDirty
                                                  : parts.host.state.ParamDirty)[m.reg.axis] = true;
        parts.windows.showVerifyMismatches(result.mismatches);
    }
    return result.ok();
}

}  // namespace

bool DownloadRun(TransferParts& parts, TransferScope scope, TransferAxes axes) {
    TransferRun run(parts);
    if (!run.started()) return false;
    if (HasParameters(scope) && !writeParameters(run, axes)) return false;
    if (HasPrograms(scope) && !(programsPassCheck(run, axes) && writePrograms(run, axes)))
        return false;
    return !parts.verifyAfterDownload || verifyWrites(run, scope, axes);
}

}  // namespace kx4

#include "files/DownloadRun.h"

#include "link/Host.h"
#include "parameters/ParameterTransfer.h"
#include "program/ProgramTransfer.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

constexpr int kParamDownloadStage = 108;
constexpr int kProgramDownloadStage = 109;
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

}  // namespace

bool DownloadRun(TransferParts& parts, TransferScope scope, TransferAxes axes) {
    TransferRun run(parts);
    if (!run.started()) return false;
    if (HasParameters(scope) && !writeParameters(run, axes)) return false;
    if (HasPrograms(scope) && !(programsPassCheck(run, axes) && writePrograms(run, axes)))
        return false;
    return true;
}

}  // namespace kx4

#include "files/UploadRun.h"

#include "base/AskAfterError.h"
#include "base/Messages.h"
#include "link/Host.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisters.h"
#include "parameters/ParameterTransfer.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

namespace {

constexpr int kParamUploadStage = 106;
constexpr int kProgramUploadStage = 107;
constexpr int kStopUpload = 104;
constexpr int kProgramRegisters = 64;

const RunTimeError kGarbledData{13, QStringLiteral("Type mismatch")};

// True to go on: the data is a register value, or the operator chose to go on.
bool acceptData(Prompter& prompter, const QString& data) {
    if (RegisterData(data)) return true;
    return AskAfterError(prompter, kGarbledData, kStopUpload) != Answer::Yes;
}

bool readParameters(TransferRun& run, TransferAxes axes, ParamRegisterTable& table) {
    Host& host = run.parts().host;
    run.startStage(kParamUploadStage, kParamBlockCount, axes);
    for (const int axis : AxisList(axes)) {
        if (!ReadParamRegisters(host, axis, table)) return false;
        for (const QString& data : table[axis])
            if (!acceptData(host.prompter(), data)) return false;
    }
    return true;
}

bool readPrograms(TransferRun& run, TransferAxes axes, ProgramUploadTable& upload) {
    Host& host = run.parts().host;
    run.startStage(kProgramUploadStage, kProgramRegisters, axes);
    ProgramTransfer transfer(host.state, host.link, host.registers, run.parts().programs);
    const auto check = [&host](int, const QString& data) {
        return acceptData(host.prompter(), data);
    };
    for (const int axis : AxisList(axes)) {
        const ProgramOutcome outcome = transfer.UploadProgramAxis(axis, upload, check);
        if (outcome.ok()) continue;
        run.warn(outcome.message);
        return false;
    }
    return true;
}

}  // namespace

bool UploadRun(TransferParts& parts, TransferScope scope, TransferAxes axes) {
    TransferRun run(parts);
    if (!run.started()) return false;
    run.holdParamLoading();
    ControllerState& state = parts.host.state;

    ParamRegisterTable params;
    if (HasParameters(scope) && !readParameters(run, axes, params)) return false;
    parts.host.poller.Pause10ms();
    ProgramUploadTable programs{};
    if (HasPrograms(scope) && !readPrograms(run, axes, programs)) return false;
    run.hideProgress();

    // Everything asked for was read: now it reaches the windows.
    if (HasParameters(scope)) {
        for (const int axis : AxisList(axes)) {
            parts.parameters.FillParamWindow(axis, params);
            state.ParamDirty[axis] = false;
        }
    }
    if (HasPrograms(scope)) {
        for (const int axis : AxisList(axes))
            StoreUploadedAxis(state, parts.programs, axis, programs);
        parts.windows.showProgramFromStart();
    }
    return true;
}

}  // namespace kx4

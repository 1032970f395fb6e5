/*
 * Runs one upload. The chosen parameters and programs of the chosen axes are read into a local
 * UploadedData. Only when the whole read succeeds does each axis's part go to the parameter and
 * program stores.
 */
#include "files/UploadRun.h"

#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"

namespace kx4 {

bool UploadRun(TransferParts& parts, TransferScope scope, TransferAxes axes) {
    TransferRun run(parts);
    // Another run is going on: nothing is read.
    if (!run.started()) return false;
    const ControllerState& state = parts.host.state;
    const AxisFlags chosen = AxisFlagsOf(axes);
    const AxisFlags paramAxes = HasParameters(scope) ? chosen : AxisFlags{};
    const AxisFlags programAxes = HasPrograms(scope) ? chosen : AxisFlags{};

    UploadedData data;
    const TransferOutcome outcome = run.engine().Upload(paramAxes, programAxes, data);
    // A failed or cancelled read leaves both stores as they were.
    if (!outcome.ok()) {
        run.report(outcome);
        return false;
    }
    run.hideProgress();

    // Everything asked for was read: now it reaches the windows.
    for (const int axis : {int(X), int(Y)}) {
        if (!paramAxes[axis]) continue;
        parts.parameters.takeUpload(axis, data.params);
    }
    // The editor is reset only when programs were uploaded.
    if (programAxes[X] || programAxes[Y]) {
        for (const int axis : {int(X), int(Y)})
            if (programAxes[axis]) parts.programs.storeUploadedAxis(state, axis, data.programs);
        parts.windows.showProgramFromStart();
    }
    return true;
}

}  // namespace kx4

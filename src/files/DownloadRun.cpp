/*
 * Downloads to the controller in stages: parameters of the chosen axis sections, then programs
 * after a pre-download check, then, when asked, a verify. The transfer goes through a TransferRun
 * that must have started, and each stage returns false on its first failed outcome after reporting
 * it. The registers written are collected so the verify reads back exactly those. A mismatch marks
 * the host's copy as changed so the exit prompt still asks.
 */
#include "files/DownloadRun.h"

#include "link/Host.h"
#include "parameters/ParamMap.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

bool any(AxisFlags axes) {
    return axes[X] || axes[Y];
}

// The written packed registers now match the host's copy.
void markPackedKnown(ParameterStore& store, const QList<ImageWrite>& written) {
    // Only parameter registers are marked. Program registers are handled through the program marks
    // on mismatch.
    for (const ImageWrite& write : written)
        if (write.reg.kind == ImageRegister::Parameter)
            store.setPackedRegisterKnown(write.reg.axis, write.reg.reg, true);
}

}  // namespace

bool DownloadRun(TransferParts& parts, const std::array<AxisSections, 2>& paramSections,
                 AxisFlags programAxes) {
    TransferRun run(parts);
    if (!run.started()) return false;
    const ControllerState& state = parts.host.state;
    QList<ImageWrite> written;

    QStringList messages;
    const QList<ImageWrite> params =
        DownloadWrites(state, parts.parameters, parts.programs.table, paramSections, {}, &messages);
    for (const QString& message : messages) parts.windows.tell(message, PromptIcon::None);
    if (!params.isEmpty()) {
        const TransferOutcome outcome = run.engine().Download(params);
        // Marking happens before the ok check, so registers written before a failure still count
        // as known.
        markPackedKnown(parts.parameters, outcome.written);
        if (!outcome.ok()) {
            run.report(outcome);
            return false;
        }
        written += outcome.written;
    }

    if (any(programAxes)) {
        QString report;
        // When the check fails and the user declines to continue, the run ends. Parameters already
        // sent stay on the controller.
        if (!CheckProgramBeforeDownload(state, parts.parameters.paramValues(), parts.programs.table,
                                        programAxes, &report) &&
            !parts.windows.continueAfterProgramCheck(report))
            return false;
        const QList<ImageWrite> programs =
            DownloadWrites(state, parts.parameters, parts.programs.table, {}, programAxes);
        const TransferOutcome outcome = run.engine().Download(programs);
        if (!outcome.ok()) {
            run.report(outcome);
            return false;
        }
        written += outcome.written;
    }

    // Without verification, reaching here means every stage succeeded.
    if (!parts.verifyAfterDownload) return true;
    const TransferOutcome verified = run.engine().Verify(written);
    if (verified.result == TransferOutcome::Mismatch) {
        // The controller lacks what the host holds: the exit prompt must ask.
        for (const ImageMismatch& m : verified.mismatches) {
            // Program mismatches set the program's dirty mark and parameter mismatches set the
            // editor's changed flag for that axis.
            if (m.reg.kind == ImageRegister::Program)
                parts.programs.marks.setDirty(m.reg.axis, true);
            else
                parts.parameters.setChanged(m.reg.axis, true);
        }
        parts.windows.showVerifyMismatches(verified.mismatches);
    } else {
        // Any other verify result, such as a transfer failure, goes through the run's normal
        // report.
        run.report(verified);
    }
    return verified.ok();
}

bool DownloadRun(TransferParts& parts, TransferScope scope, TransferAxes axes) {
    const AxisFlags chosen = AxisFlagsOf(axes);
    // A scope without parameters or programs passes empty flags for that stage. A programs-only
    // scope on X downloads no parameter section and the X program.
    return DownloadRun(parts, WholeSections(HasParameters(scope) ? chosen : AxisFlags{}),
                       HasPrograms(scope) ? chosen : AxisFlags{});
}

}  // namespace kx4

/*
 * Checks the entries of program rows against their command's rules before they are entered or
 * downloaded. Each kind of data has inclusive number ranges, and some depend on whether the model
 * has 2 axes. A move's data is checked in pulses, after conversion from user units. CheckInput
 * works on parsed entries, CheckRegister reads them from the table, and CheckProgramBeforeDownload
 * runs CheckRegister over every register of the chosen axes. It builds one report line per failure
 * message.
 */
#include "program/ProgramValidation.h"

#include <initializer_list>
#include <utility>

#include "base/Messages.h"
#include "link/ProgramRegisters.h"
#include "link/Units.h"
#include "program/ProgramTable.h"

namespace kx4 {

namespace {

using Ranges = std::initializer_list<std::pair<double, double>>;

// Bounds are inclusive, and a value passes when it lies in any one of the listed ranges.
bool within(double value, Ranges ranges) {
    for (const auto& [low, high] : ranges)
        if (value >= low && value <= high) return true;
    return false;
}

// Returns whether the value lies within the kind's limits. Input and output numbers in the tens
// (10..13, 10) are accepted only on the 2-axis model.
bool inLimits(const ControllerState& state, const ParamValues& values, DataKind kind, double value,
              int axis) {
    const bool two = state.is2Axis();
    switch (kind) {
        case DataKind::MoveData: {
            // The value is in user units. It is converted to pulses with the axis's scale, and the
            // pulses must lie between -8388608 and 8388607.
            const double pulses = UnitsToPulses(values, axisLetter(axis), value).toDouble();
            return within(pulses, {{-8388608, 8388607}});
        }
        case DataKind::Register:
            return within(value, {{0, kLastProgramRegister}});
        case DataKind::InputNumber:
            return two ? within(value, {{0, 3}, {10, 13}, {20, 24}})
                       : within(value, {{0, 3}, {20, 24}});
        case DataKind::Value16:
            return within(value, {{0, 65535}});
        case DataKind::RepeatCount:
            return within(value, {{1, 255}});
        case DataKind::OutputState:
            return within(value, {{0, 1}});
        case DataKind::OutputNumber:
            return two ? within(value, {{0, 0}, {10, 10}}) : within(value, {{0, 0}});
        case DataKind::None:
            return true;
    }
    // Reached only for a kind value outside the listed cases, which counts as out of limits.
    return false;
}

// Always returns false, so a check can record the failure and return in one statement. A null list
// only suppresses the recording.
bool fail(int message, CheckFailures* failures) {
    if (failures) failures->append(message);
    return false;
}

// Text made only of spaces counts as empty.
bool itemsPresent(std::initializer_list<const QString*> items) {
    for (const QString* item : items)
        if (item->trimmed().isEmpty()) return false;
    return true;
}

// The entries of the axis's cells of a register; false when a pair lacks its "-".
bool inputOfCells(const ProgramTable& table, int axis, int reg, bool twoAxis, ProgramInput* input) {
    // For a pair command only data and subData are filled. Speed, timer, End P and Both stay empty
    // because pairs do not use them.
    const ProgramRow row = table.row(axis, reg);
    input->command = row.command;
    const QString data = row.data.trimmed();
    const ProgramCommandSpec* spec = FindProgramCommand(row.command);
    if (spec && spec->pairData()) {
        // Splits at the first "-": "5-1" gives data "5" and subData "1", while "5" alone returns
        // false.
        const int dash = data.indexOf(QLatin1Char('-'));
        if (dash < 0) return false;
        input->data = data.left(dash);
        input->subData = data.mid(dash + 1);
        return true;
    }
    input->data = data;
    input->speed = row.speed.trimmed();
    input->timer = row.timer.trimmed();
    input->endP = row.endP.trimmed();
    if (twoAxis) input->both = row.both.trimmed();
    return true;
}

}  // namespace

bool CheckDataRange(const ControllerState& state, const ParamValues& values, DataKind kind,
                    const QString& text, int axis, CheckFailures* failures) {
    bool isNumber = false;
    // Text that is not a number is reported and stops the check; the range is tested only for a
    // number.
    const double value = ParseNumber(text, &isNumber);
    if (!isNumber) return fail(kNotANumber, failures);
    if (!inLimits(state, values, kind, value, axis)) return fail(kOutOfRange, failures);
    return true;
}

bool CheckInput(const ControllerState& state, const ParamValues& values, int axis,
                const ProgramInput& input, CheckFailures* failures) {
    const ProgramCommandSpec* spec = FindProgramCommand(input.command);
    // An unknown or empty command has no rules, so the row is valid.
    if (!spec) return true;
    const bool withBoth = axis == X && state.is2Axis();
    if (spec->moveFlags) {
        // The data and the items are both checked before either result is used, so a row with bad
        // data and an empty item reports both failures.
        const bool dataGood =
            CheckDataRange(state, values, spec->data, input.data.trimmed(), axis, failures);
        const bool itemsGood = itemsPresent({&input.speed, &input.timer, &input.endP}) &&
                               (!withBoth || itemsPresent({&input.both}));
        // The return value of fail is not needed here; only the recorded message matters.
        if (!itemsGood) fail(kEmptyItem, failures);
        return dataGood && itemsGood;
    }
    if (spec->homeFlags) {
        // A home row only needs End P, plus Both on the 2-axis X.
        if (itemsPresent({&input.endP}) && (!withBoth || itemsPresent({&input.both}))) return true;
        return fail(kEmptyItem, failures);
    }
    if (spec->data == DataKind::None) return true;
    // For a pair, the second number is checked only after the first has passed, so at most one
    // range failure is reported per pair.
    if (!CheckDataRange(state, values, spec->data, input.data, axis, failures)) return false;
    if (!spec->pairData()) return true;
    return CheckDataRange(state, values, spec->subData, input.subData, axis, failures);
}

bool CheckRegister(const ControllerState& state, const ParamValues& values,
                   const ProgramTable& table, int axis, int reg, CheckFailures* failures) {
    ProgramInput input;
    // Failures are collected locally, so the result reflects only this row even when the caller's
    // list already holds entries.
    CheckFailures found;
    if (!inputOfCells(table, axis, reg, state.is2Axis(), &input))
        found.append(kNoDash);
    else
        CheckInput(state, values, axis, input, &found);
    // The caller's list gets this row's messages appended, in the order they were found.
    if (failures) *failures += found;
    return found.isEmpty();
}

QString FormatErrMsg(int regNo, int axis, const QString& errMsg) {
    // The register number is written as given, without padding, for example "REG NO:7 X " followed
    // by the message and CR LF.
    return QStringLiteral("REG NO:") + QString::number(regNo) + QLatin1Char(' ') +
           axisLetter(axis) + QLatin1Char(' ') + errMsg + QStringLiteral("\r\n");
}

bool CheckProgramBeforeDownload(const ControllerState& state, const ParamValues& values,
                                const ProgramTable& table, const AxisFlags& axes, QString* report) {
    // The report is emptied first, so it describes only this run.
    if (report) report->clear();
    bool allGood = true;
    for (const int axis : {int(X), int(Y)}) {
        if (!axes[axis]) continue;
        // Every register is checked even after failures, so the report lists every bad row of the
        // axis.
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg) {
            CheckFailures failures;
            if (CheckRegister(state, values, table, axis, reg, &failures)) continue;
            allGood = false;
            if (report)
                for (const int message : failures)
                    *report += FormatErrMsg(reg, axis, LoadMessage(message));
        }
    }
    return allGood;
}

}  // namespace kx4

/*
 * Lists what a file image and a controller image hold differently, for each axis of the model and
 * only for the sections the file holds. Choice settings compare by item index, parameters by the
 * text their settings display, and program rows by the register value each side would write, so
 * equal registers written differently never differ. A differing program row is shown by decoding
 * each side's register back into cells.
 */
#include "files/DataCompare.h"

#include <QStringList>

#include "base/Messages.h"

#include "files/ControllerImage.h"
#include "files/ImageParamSettings.h"
#include "parameters/ParamMap.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramTable.h"

namespace kx4 {

namespace {

// An item index outside the list is shown as the number itself, for example 7 for a list of 3
// items.
QString itemText(const ChoiceSpec& spec, int item) {
    if (item >= 0 && item < spec.itemCount) return QString::fromLatin1(spec.items[size_t(item)]);
    return QString::number(item);
}

// Both arrays need at least specs.size() entries.
void compareChoices(std::span<const ChoiceSpec> specs, int axis, const int* file,
                    const int* controller, QList<DataDifference>& out) {
    for (size_t i = 0; i < specs.size(); ++i) {
        if (file[i] == controller[i]) continue;
        out << DataDifference{DataDifference::Parameter, axis,
                              QString::fromLatin1(specs[i].label).trimmed(),
                              itemText(specs[i], file[i]), itemText(specs[i], controller[i])};
    }
}

// A program register as the table shows it after an upload: both sides of a
// difference read the same way, whatever way the file wrote its numbers.
QString registerText(const ParamValues& values, int axis, bool twoAxis, quint32 value) {
    // The value is written as 8 upper-case hex digits, so 7 becomes "00000007", and decoded from
    // that text.
    const ProgramRow cells = UploadedRowCells(
        values, axis,
        DecodeProgramRegister(QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper()));
    // X on the 2-axis model shows every field; any other case shows ProgramRow::Both fields.
    const int fields = axis == X && twoAxis ? ProgramRow::kFields : ProgramRow::Both;
    QStringList texts;
    for (int f = 0; f < fields; ++f) texts << cells.field(f).trimmed();
    while (!texts.isEmpty() && texts.last().isEmpty()) texts.removeLast();
    // Trailing empty fields were dropped, so a row made only of empty fields shows "(free)".
    if (texts.isEmpty()) return QStringLiteral("(free)");
    return texts.join(QLatin1Char(' '));
}

}  // namespace

QString DataDifference::text() const {
    return QStringLiteral("%1 %2: file %3, controller %4")
        .arg(axisLetter(axis), name, fileValue, controllerValue);
}

QList<DataDifference> CompareImages(const ControllerState& state, const DataFileImage& file,
                                    const DataFileSections& sections,
                                    const DataFileImage& controller) {
    const AxisFlags model = ModelAxes(state);
    const ImageParamSettings fileSettings(file.axes);
    const ImageParamSettings controllerSettings(controller.axes);
    QList<DataDifference> out;
    for (const int axis : {int(X), int(Y)}) {
        if (!model[axis]) continue;
        const AxisSections& held = sections.axes[size_t(axis)];
        const AxisFileSettings& f = file.axes[size_t(axis)];
        const AxisFileSettings& c = controller.axes[size_t(axis)];
        if (held.mode) compareChoices(ModeTable(), axis, f.mode.data(), c.mode.data(), out);
        if (held.home) compareChoices(HomeTable(), axis, f.home.data(), c.home.data(), out);
        if (!held.param) continue;
        for (const ParamSpec& spec : ParamTable()) {
            // Each side's text comes from its own settings, so a parameter differs only when the
            // displayed texts differ.
            const QString fileText = fileSettings.paramText(axis, spec.box);
            const QString controllerText = controllerSettings.paramText(axis, spec.box);
            if (fileText == controllerText) continue;
            out << DataDifference{DataDifference::Parameter, axis, LoadMessage(spec.labelMessage),
                                  fileText, controllerText};
        }
    }
    // Without a program section the file says nothing about programs, so no row is compared.
    if (!sections.program) return out;
    ProgramTable fileTable;
    ProgramTable controllerTable;
    FillProgramTable(fileTable, file);
    FillProgramTable(controllerTable, controller);
    const bool twoAxis = state.is2Axis();
    for (const int axis : {int(X), int(Y)}) {
        if (!model[axis]) continue;
        for (int reg = 0; reg < kProgramRegisterCount; ++reg) {
            // Each side encodes with its own parameter values; rows compare only as their register
            // values.
            const quint32 fileValue =
                EncodeProgramRow(state, fileSettings.paramValues(), fileTable, axis, reg);
            const quint32 controllerValue = EncodeProgramRow(
                state, controllerSettings.paramValues(), controllerTable, axis, reg);
            if (fileValue == controllerValue) continue;
            // The row name uses the register index counted from 0.
            out << DataDifference{
                DataDifference::Program, axis, QStringLiteral("program row %1").arg(reg),
                registerText(fileSettings.paramValues(), axis, twoAxis, fileValue),
                registerText(controllerSettings.paramValues(), axis, twoAxis, controllerValue)};
        }
    }
    return out;
}

QString NoDifferenceText() {
    return QStringLiteral("The file and the controller hold the same settings and programs.");
}

}  // namespace kx4

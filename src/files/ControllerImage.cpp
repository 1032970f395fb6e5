/*
 * Plans the register traffic of transfers: which registers an upload reads, which a download
 * writes and with what values, and how uploaded data becomes an image. Uploaded parameters go
 * through ImageParamSettings first, because program rows are decoded and encoded against those
 * parameter values. Program rows move between an image and a ProgramTable whose column 0 holds no
 * image cell. DownloadWrites is the common planner; ImageWrites adapts a data file's sections to
 * it and adds the program checks.
 */
#include "files/ControllerImage.h"

#include "base/Messages.h"
#include "files/ImageParamSettings.h"
#include "link/Host.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisterValues.h"
#include "parameters/ParamUpload.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramTable.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

// A parameter's label is message 50 plus its number, so parameter 3 reads message 53.
constexpr int kFirstParamLabel = 50;

// Always X before Y, which fixes the axis order of every plan built from it.
QList<int> axesOf(const AxisFlags& flags) {
    QList<int> axes;
    for (const int axis : {int(X), int(Y)})
        if (flags[axis]) axes << axis;
    return axes;
}

// Linear search; null for a register no parameter uses, which KeptBits treats as a packed choice
// register.
const ParamSpec* paramAt(int reg16) {
    for (const ParamSpec& spec : ParamTable())
        if (spec.reg16 == reg16) return &spec;
    return nullptr;
}

// The width is a minimum with zero padding: hex(0xE6, 1) gives "E6", hex(7, 8) gives "00000007".
QString hex(quint32 value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// What a write sends: 4 digits for a 16-bit register, 8 for a whole one.
int digitsOf(const ImageRegister& reg) {
    return reg.kind == ImageRegister::Parameter && !IsWholeRegister32(reg.reg) ? 4 : 8;
}

// Whether a download of the sections writes the register.
bool sectionWrites(const AxisSections& sections, int reg16) {
    // The mode register is written for either the mode or the home-search section, so a file
    // holding only home-search settings still writes it.
    if (reg16 == kModeRegister) return sections.mode || sections.home;
    if (reg16 == kHomeRegister) return sections.home;
    return sections.param;
}

}  // namespace

QString ImageRegister::name() const {
    return axisLetter(axis) + QLatin1Char(' ') + title();
}

QString ImageRegister::title() const {
    switch (kind) {
        case Program:
            return QStringLiteral("program register %1").arg(reg);
        case ParameterBlock:
            return QStringLiteral("parameter block register %1").arg(hex(quint32(reg), 1));
        case Parameter:
            break;
    }
    QString what;
    if (reg == kModeRegister)
        what = QStringLiteral("mode settings");
    else if (reg == kHomeRegister)
        what = QStringLiteral("home-search settings");
    else if (const ParamSpec* spec = paramAt(reg))
        what = LoadMessage(kFirstParamLabel + spec->number);
    // A parameter register that is neither the mode nor the home-search register and not in the
    // table shows empty parentheses.
    return QStringLiteral("parameter register %1 (%2)").arg(hex(quint32(reg), 1), what);
}

QString ImageMismatch::writtenText() const {
    return hex(written, digitsOf(reg));
}

QString ImageMismatch::readText() const {
    return hex(read, digitsOf(reg));
}

QString ImageMismatch::text() const {
    return QStringLiteral("%1: written %2, read %3").arg(reg.name(), writtenText(), readText());
}

void TakeUpload(Host& host, const UploadedData& data, AxisFlags paramAxes, AxisFlags programAxes,
                DataFileImage& image) {
    ImageParamSettings settings(image.axes);
    // Axes outside paramAxes keep the settings the image already had.
    for (const int axis : axesOf(paramAxes)) FillParamSettings(settings, axis, data.params);
    image.axes = settings.axes();
    if (!programAxes[X] && !programAxes[Y]) return;
    ProgramTable table;
    // The table starts from the image, so cells of axes not uploaded come back unchanged through
    // TakeProgramTable.
    FillProgramTable(table, image);
    for (const int axis : axesOf(programAxes))
        StoreUploadedAxis(host.state, settings.paramValues(), table, axis, data.programs);
    TakeProgramTable(table, image);
}

QString NothingToDownloadText() {
    return QStringLiteral("The file holds no section: there is nothing to download.");
}

AxisFlags ModelAxes(const ControllerState& state) {
    return {true, state.is2Axis()};
}

std::array<AxisSections, 2> WholeSections(AxisFlags axes) {
    std::array<AxisSections, 2> sections{};
    for (const int axis : {int(X), int(Y)})
        if (axes[axis]) sections[axis] = {true, true, true};
    return sections;
}

QList<ImageRegister> ParamReadPlan(AxisFlags axes) {
    QList<ImageRegister> plan;
    for (const int axis : axesOf(axes))
        for (int row = 0; row < kParamBlockCount; ++row)
            plan << ImageRegister{ImageRegister::ParameterBlock, axis, kParamBlockFirst + row};
    return plan;
}

QList<ImageRegister> ProgramPlan(AxisFlags axes) {
    QList<ImageRegister> plan;
    for (const int axis : axesOf(axes))
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
            plan << ImageRegister{ImageRegister::Program, axis, reg};
    return plan;
}

quint32 KeptBits(const ImageRegister& reg) {
    if (reg.kind != ImageRegister::Parameter) return 0xFFFFFFFFu;
    const ParamSpec* spec = paramAt(reg.reg);
    if (!spec) return 0xFFFFu;  // a packed choice register
    switch (spec->field) {
        case ParamField::Bits9:
            return 0x1FFu;
        case ParamField::Bits13:
            return 0x1FFFu;
        case ParamField::Bits16:
            return 0xFFFFu;
        // A 24-bit position keeps 24 bits, so a written 0xFFFFFFFF masks to 0x00FFFFFF.
        case ParamField::Signed24:
            return 0xFFFFFFu;
    }
    return 0xFFFFu;
}

void FillProgramTable(ProgramTable& table, const DataFileImage& image) {
    // Starts from the table's own cells, so column 0 keeps whatever the table holds; image cell c
    // goes to column c + 1.
    ProgramTable::Cells cells = table.cells();
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
        for (int c = 0; c < kProgramCellCount; ++c) cells[reg][c + 1] = image.program[reg][c];
    table.setCells(cells);
}

void TakeProgramTable(const ProgramTable& table, DataFileImage& image) {
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
        for (int c = 0; c < kProgramCellCount; ++c) image.program[reg][c] = table.cell(reg, c + 1);
}

QList<ImageWrite> DownloadWrites(const ControllerState& state, const ParamSettings& settings,
                                 const ProgramTable& table,
                                 const std::array<AxisSections, 2>& paramSections,
                                 AxisFlags programAxes, QStringList* messages) {
    // refused gathers the messages of every register of both axes before it is handed back.
    const ParamRegisterValues values(settings);
    QStringList refused;
    QList<ImageWrite> writes;
    for (const int axis : {int(X), int(Y)}) {
        // ParamDownloadOrder sets the order inside an axis; every X register precedes every Y
        // register.
        for (const int reg16 : ParamDownloadOrder()) {
            if (!sectionWrites(paramSections[axis], reg16)) continue;
            const ImageRegister reg{ImageRegister::Parameter, axis, reg16};
            const qint32 value = values.BuildRegisterValue(axis, reg16, refused);
            // A 16-bit register sends only the low 16 bits, so a value of -1 becomes 0xFFFF.
            writes << ImageWrite{reg,
                                 digitsOf(reg) == 4 ? quint32(value) & 0xFFFFu : quint32(value)};
        }
    }
    for (const ImageRegister& reg : ProgramPlan(programAxes))
        writes << ImageWrite{
            reg, EncodeProgramRow(state, settings.paramValues(), table, reg.axis, reg.reg)};
    if (messages) *messages = refused;
    return writes;
}

QList<ImageWrite> ImageWrites(const ControllerState& state, const DataFileImage& image,
                              const DataFileSections& sections, QStringList* problems) {
    const AxisFlags model = ModelAxes(state);
    const ImageParamSettings settings(image.axes);
    ProgramTable table;
    FillProgramTable(table, image);
    std::array<AxisSections, 2> paramSections{};
    for (const int axis : {int(X), int(Y)})
        if (model[axis]) paramSections[axis] = sections.axes[axis];
    // Axes outside the model keep empty sections, so a 1-axis model writes nothing for Y whatever
    // the file holds.
    const AxisFlags programAxes = sections.program ? model : AxisFlags{};
    const QList<ImageWrite> writes =
        DownloadWrites(state, settings, table, paramSections, programAxes, problems);
    // The program check runs only when problems are asked for; its report is split on CRLF, empty
    // pieces dropped, and the lines follow the value messages.
    if (problems) {
        QString report;
        if (sections.program &&
            !CheckProgramBeforeDownload(state, settings.paramValues(), table, model, &report))
            *problems += report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    return writes;
}

}  // namespace kx4

#include "files/ControllerImage.h"

#include <QDateTime>

#include "base/Messages.h"
#include "base/Prompter.h"
#include "files/ImageParamSettings.h"
#include "link/Host.h"
#include "link/TransferProgress.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamRegisterValues.h"
#include "parameters/ParamRegisters.h"
#include "parameters/ParameterTransfer.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramTable.h"
#include "program/ProgramTransfer.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

constexpr int kUploadNoResponse = 146;
constexpr int kDownloadNoResponse = 147;
constexpr int kParamUploadStage = 106;
constexpr int kProgramUploadStage = 107;
constexpr int kParamDownloadStage = 108;
constexpr int kProgramDownloadStage = 109;
constexpr int kFirstParamLabel = 50;

// Answers every box with its default and keeps the texts.
class CollectingPrompter : public Prompter {
public:
    Answer show(const Prompt& prompt) override {
        texts << prompt.text;
        return prompt.defaultAnswer;
    }
    QStringList texts;
};

QList<int> axesOf(const AxisFlags& flags) {
    QList<int> axes;
    for (const int axis : {int(X), int(Y)})
        if (flags[axis]) axes << axis;
    return axes;
}

const ParamSpec* paramAt(int reg16) {
    for (const ParamSpec& spec : ParamTable())
        if (spec.reg16 == reg16) return &spec;
    return nullptr;
}

QString hex(quint32 value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// What a write sends: 4 digits for a 16-bit register, 8 for a whole one.
int digitsOf(const ImageRegister& reg) {
    return reg.kind == ImageRegister::Parameter && !IsWholeRegister32(reg.reg) ? 4 : 8;
}

// The bits of a written register the controller keeps and gives back.
quint32 keptBits(const ImageRegister& reg) {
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
        case ParamField::Signed24:
            return 0xFFFFFFu;
    }
    return 0xFFFFu;
}

QList<ImageRegister> paramWritePlan(const QList<int>& axes) {
    QList<ImageRegister> plan;
    for (const int axis : axes)
        for (const int reg16 : ParamDownloadOrder())
            plan << ImageRegister{ImageRegister::Parameter, axis, reg16};
    return plan;
}

QList<ImageRegister> paramReadPlan(const QList<int>& axes) {
    QList<ImageRegister> plan;
    for (const int axis : axes)
        for (int row = 0; row < kParamBlockCount; ++row)
            plan << ImageRegister{ImageRegister::ParameterBlock, axis, kParamBlockFirst + row};
    return plan;
}

QList<ImageRegister> programPlan(const QList<int>& axes) {
    QList<ImageRegister> plan;
    for (const int axis : axes)
        for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
            plan << ImageRegister{ImageRegister::Program, axis, reg};
    return plan;
}

// Follows the per-axis transfers register by register: each advance starts
// the next register of the stage's plan, and means the one before it was done.
class RunProgress : public TransferProgress {
public:
    RunProgress(Host& host, const ImageRunHooks& hooks, int runRegisters)
        : host_(host), hooks_(hooks), runRegisters_(runRegisters) {
        host_.registers.setProgress(this);
    }
    ~RunProgress() override { host_.registers.setProgress(nullptr); }
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    void stage(int message, const QList<ImageRegister>& plan) {
        plan_ = plan;
        index_ = 0;
        if (hooks_.stageStarted)
            hooks_.stageStarted({LoadMessage(message), int(plan.size()), runRegisters_});
    }
    void stage(const QString& title, const QList<ImageRegister>& plan) {
        plan_ = plan;
        index_ = 0;
        if (hooks_.stageStarted) hooks_.stageStarted({title, int(plan.size()), runRegisters_});
    }
    void advance() override {
        if (index_ >= plan_.size()) return;
        if (index_ > 0) done_ << plan_[index_ - 1];
        current_ = plan_[index_++];
        if (hooks_.registerStarted) hooks_.registerStarted(*current_);
    }
    // Every register of the stage was done.
    void stageDone() {
        if (index_ > 0) done_ << plan_[index_ - 1];
        index_ = 0;
        plan_.clear();
        current_.reset();
    }

    // The result of a stopped run; a cancel needs no message.
    ImageRunResult stopped(int noResponseMessage) const {
        ImageRunResult result;
        const bool cancelled = host_.state.TransferCancel;
        result.result = cancelled ? ImageRunResult::Cancelled : ImageRunResult::Unanswered;
        if (!cancelled) result.message = LoadMessage(noResponseMessage);
        result.stoppedAt = current_;
        return result;
    }
    const QList<ImageRegister>& done() const { return done_; }

private:
    Host& host_;
    const ImageRunHooks& hooks_;
    int runRegisters_;
    QList<ImageRegister> plan_;
    qsizetype index_ = 0;
    std::optional<ImageRegister> current_;
    QList<ImageRegister> done_;
};

// The writes among `plan` that the progress saw done, with their values.
void takeWritten(const RunProgress& progress, const QList<ImageWrite>& plan,
                 ImageRunResult& result) {
    for (const ImageRegister& reg : progress.done())
        for (const ImageWrite& write : plan)
            if (write.reg == reg) result.written << write;
    if (!result.written.isEmpty()) result.lastWritten = result.written.last().reg;
}

}  // namespace

QString ImageRegister::name() const {
    const QString letter = axisLetter(axis);
    switch (kind) {
        case Program:
            return QStringLiteral("%1 program register %2").arg(letter).arg(reg);
        case ParameterBlock:
            return QStringLiteral("%1 parameter block register %2")
                .arg(letter, hex(quint32(reg), 1));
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
    return QStringLiteral("%1 parameter register %2 (%3)").arg(letter, hex(quint32(reg), 1), what);
}

QString ImageMismatch::text() const {
    const int digits = digitsOf(reg);
    return QStringLiteral("%1: written %2, read %3")
        .arg(reg.name(), hex(written, digits), hex(read, digits));
}

AxisFlags ModelAxes(const ControllerState& state) {
    return {true, state.is2Axis()};
}

void FillProgramTable(ProgramTable& table, const DataFileImage& image) {
    ProgramTable::Cells cells = table.cells();
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
        for (int c = 0; c < kProgramCellCount; ++c) cells[reg][c + 1] = image.program[reg][c];
    table.setCells(cells);
}

void TakeProgramTable(const ProgramTable& table, DataFileImage& image) {
    for (int reg = 0; reg < ProgramTable::kRegisters; ++reg)
        for (int c = 0; c < kProgramCellCount; ++c) image.program[reg][c] = table.cell(reg, c + 1);
}

QList<ImageWrite> ImageWrites(const ControllerState& state, const DataFileImage& image,
                              bool withPrograms, QStringList* problems) {
    ControllerState accepted = state;
    const AxisFlags axisFlags = ModelAxes(state);
    const QList<int> axes = axesOf(axisFlags);
    AcceptImageParams(accepted, image, axisFlags);
    CollectingPrompter messages;
    const ImageParamSettings settings(image.axes);
    const ParamRegisterValues values(accepted, messages, settings);

    QList<ImageWrite> writes;
    for (const ImageRegister& reg : paramWritePlan(axes)) {
        const qint32 value = values.BuildRegisterValue(reg.axis, reg.reg);
        writes << ImageWrite{reg, digitsOf(reg) == 4 ? quint32(value) & 0xFFFFu : quint32(value)};
    }
    ProgramTable table;
    FillProgramTable(table, image);
    if (withPrograms) {
        for (const ImageRegister& reg : programPlan(axes))
            writes << ImageWrite{reg, EncodeProgramRow(accepted, table, reg.axis, reg.reg)};
    }
    if (problems) {
        *problems = messages.texts;
        QString report;
        if (withPrograms && !CheckProgramBeforeDownload(accepted, table, axisFlags, &report))
            *problems += report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    return writes;
}

ImageRunResult ReadControllerImage(Host& host, DataFileImage& image, const ImageRunHooks& hooks) {
    const QList<int> axes = axesOf(ModelAxes(host.state));
    const QList<ImageRegister> params = paramReadPlan(axes);
    const QList<ImageRegister> programs = programPlan(axes);
    RunProgress progress(host, hooks, int(params.size() + programs.size()));

    ParamRegisterTable table;
    progress.stage(kParamUploadStage, params);
    for (const int axis : axes)
        if (!ReadParamRegisters(host, axis, table)) return progress.stopped(kUploadNoResponse);
    progress.stageDone();
    host.poller.Pause10ms();

    ProgramTable programTable;
    ProgramTransfer transfer(host.state, host.link, host.registers, programTable);
    ProgramUploadTable upload;
    progress.stage(kProgramUploadStage, programs);
    for (const int axis : axes) {
        const ProgramOutcome outcome = transfer.UploadProgramAxis(axis, upload);
        if (outcome.ok()) continue;
        if (outcome.result == ProgramOutcome::Unanswered)
            host.prompter().inform(outcome.message, PromptIcon::Exclamation);
        return progress.stopped(kUploadNoResponse);
    }
    progress.stageDone();

    // Everything was read: only now does the image change.
    ImageParamSettings settings(image.axes);
    ParameterTransfer fill(host.state, host.link, host.poller, host.prompter(), host.registers,
                           host.singleWrites, settings);
    for (const int axis : axes) fill.FillParamWindow(axis, table);
    image.axes = settings.axes();
    for (const int axis : axes) StoreUploadedAxis(host.state, programTable, axis, upload);
    TakeProgramTable(programTable, image);
    image.header = {host.state.ModelName, host.state.VersionText, QDateTime::currentDateTime()};
    return {};
}

ImageRunResult WriteControllerImage(Host& host, const DataFileImage& image, bool withPrograms,
                                    const ImageRunHooks& hooks) {
    const AxisFlags axisFlags = ModelAxes(host.state);
    const QList<int> axes = axesOf(axisFlags);
    const QList<ImageWrite> plan = ImageWrites(host.state, image, withPrograms, nullptr);
    AcceptImageParams(host.state, image, axisFlags);
    RunProgress progress(host, hooks, int(plan.size()));
    ImageRunResult result;

    ImageParamSettings settings(image.axes);
    ParameterTransfer params(host.state, host.link, host.poller, host.prompter(), host.registers,
                             host.singleWrites, settings);
    progress.stage(kParamDownloadStage, paramWritePlan(axes));
    for (const int axis : axes) {
        if (!params.DownloadParamRegisters(axis)) {
            result = progress.stopped(kDownloadNoResponse);
            takeWritten(progress, plan, result);
            return result;
        }
        host.link.SendCommand(QStringLiteral("SET ") + axisLetter(axis));
        host.poller.WaitTimer3(host.state.CommandWait);
    }
    progress.stageDone();

    if (withPrograms) {
        ProgramTable table;
        FillProgramTable(table, image);
        ProgramTransfer transfer(host.state, host.link, host.registers, table);
        progress.stage(kProgramDownloadStage, programPlan(axes));
        for (const int axis : axes) {
            const ProgramOutcome outcome = transfer.DownloadProgramAxis(axis);
            if (outcome.ok()) continue;
            if (outcome.result == ProgramOutcome::Unanswered)
                host.prompter().inform(outcome.message, PromptIcon::Exclamation);
            result = progress.stopped(kDownloadNoResponse);
            takeWritten(progress, plan, result);
            return result;
        }
        progress.stageDone();
    }
    takeWritten(progress, plan, result);
    return result;
}

ImageRunResult VerifyControllerImage(Host& host, const QList<ImageWrite>& written,
                                     const ImageRunHooks& hooks) {
    AxisFlags paramAxes{}, programAxes{};
    for (const ImageWrite& write : written)
        (write.reg.kind == ImageRegister::Program ? programAxes : paramAxes)[write.reg.axis] = true;
    QList<ImageRegister> plan = paramReadPlan(axesOf(paramAxes));
    const qsizetype paramReads = plan.size();
    for (const ImageWrite& write : written)
        if (write.reg.kind == ImageRegister::Program) plan << write.reg;
    RunProgress progress(host, hooks, int(plan.size()));

    ParamRegisterTable table;
    progress.stage(QStringLiteral("Verify."), plan);
    for (const int axis : axesOf(paramAxes))
        if (!ReadParamRegisters(host, axis, table)) return progress.stopped(kUploadNoResponse);

    ImageRunResult result;
    const auto compare = [&](const ImageWrite& write, std::optional<quint32> read) {
        const quint32 kept = keptBits(write.reg);
        if (read && (*read & kept) == (write.value & kept)) return;
        result.mismatches << ImageMismatch{write.reg, write.value, read.value_or(0xFFFFFFFFu)};
    };
    for (const ImageWrite& write : written) {
        if (write.reg.kind != ImageRegister::Parameter) continue;
        const int reg16 = write.reg.reg;
        const auto whole = RegisterData(table[write.reg.axis][reg16 / 2 - kParamBlockFirst]);
        if (!whole || IsWholeRegister32(reg16))
            compare(write, whole);
        else
            compare(write, reg16 % 2 ? *whole >> 16 : *whole & 0xFFFFu);
    }

    for (qsizetype i = paramReads; i < plan.size(); ++i) {
        const ImageRegister& reg = plan[i];
        if (host.state.TransferCancel) return progress.stopped(kUploadNoResponse);
        host.registers.AdvanceProgress();
        QString data;
        const auto outcome = host.registers.ReadRegister32(axisLetter(reg.axis), reg.reg, &data);
        if (outcome != RegisterTransactions::Outcome::Answered) {
            if (outcome == RegisterTransactions::Outcome::Unanswered)
                host.prompter().inform(LoadMessage(kUploadNoResponse), PromptIcon::Exclamation);
            return progress.stopped(kUploadNoResponse);
        }
        for (const ImageWrite& write : written)
            if (write.reg == reg) compare(write, RegisterData(data));
    }
    progress.stageDone();

    if (!result.mismatches.isEmpty()) {
        result.result = ImageRunResult::Mismatch;
        result.message = QStringLiteral("Verify failed: ") + result.mismatches.first().text();
        if (result.mismatches.size() > 1)
            result.message += QStringLiteral(" (and %1 more)").arg(result.mismatches.size() - 1);
    }
    return result;
}

}  // namespace kx4

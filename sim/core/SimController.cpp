/*
 * Parses each host command line into a three-letter name and its arguments, dispatches it to the
 * axes, and returns a reply line only for query and register commands; drive commands give no
 * reply. Console commands set inputs, errors, connector bits and baud rate directly, advance moves
 * each axis forward by the same time, and startPowerOnRun begins the run the controller starts by
 * itself, storing a demo program where none is written.
 */
#include "SimController.h"

#include <QStringList>

#include "Replies.h"

namespace kx4sim {

namespace {

// Where a power-on home search starts, so that it takes a couple of seconds.
constexpr qint32 PowerOnHomeDistance = 20000;

// Any other character gives -1.
int axisOfLetter(QChar c) {
    if (c == QLatin1Char('X')) return AxisX;
    if (c == QLatin1Char('Y')) return AxisY;
    return -1;
}

}  // namespace

SimController::SimController(SimModel model, int baud) : model_(model), baud_(baud) {}

std::vector<int> SimController::parseAxes(const QString& text) const {
    std::vector<int> result;
    // Only the exact texts X, Y and XY match; Y is dropped on a model without it, so STO Y there
    // does nothing.
    if (text == QLatin1String("X") || text == QLatin1String("XY")) result.push_back(AxisX);
    if ((text == QLatin1String("Y") || text == QLatin1String("XY")) && hasAxis(AxisY)) {
        result.push_back(AxisY);
    }
    return result;
}

std::optional<QString> SimController::handle(const QString& line, Writes writes) {
    const QString name = line.left(3);
    // Arguments are everything after the first three characters, trimmed, so VER and SPD with
    // nothing after them give an empty string.
    const QString args = line.mid(3).trimmed();

    if (name == QLatin1String("VER")) return replies::ver(model_);
    if (name == QLatin1String("POS")) {
        // A model with no Y axis reports Y as 0.
        return replies::pos(axes_[AxisX].position(), hasAxis(AxisY) ? axes_[AxisY].position() : 0);
    }
    if (name == QLatin1String("SPD")) return speed(args);
    if (name == QLatin1String("IDC") || name == QLatin1String("ERD") ||
        name == QLatin1String("INR")) {
        // These take exactly one axis letter; anything else gets no reply.
        const int a = args.size() == 1 ? axisOfLetter(args[0]) : -1;
        if (!hasAxis(a)) return std::nullopt;
        const SimAxis& ax = axes_[std::size_t(a)];
        if (name == QLatin1String("IDC")) return replies::idc(a, ax.executingRegister());
        if (name == QLatin1String("ERD")) return replies::erd(a, ax.errorByte(), ax.detailByte());
        // The second word merges the connector inputs with this axis's power-on bits.
        return replies::inr(a, ax.statusWord(), quint16(connector_ | ax.powerOnBits()));
    }
    if (name == QLatin1String("IXR") || name == QLatin1String("IHR") ||
        name == QLatin1String("IXS") || name == QLatin1String("IHS")) {
        return registerCommand(name, args, writes);
    }
    if (name == QLatin1String("SCI")) {
        // Only the first comma field is the rate; an unsupported rate leaves the baud unchanged,
        // and SCI gives no reply either way.
        const int rate = args.section(QLatin1Char(','), 0, 0).toInt();
        if (isSupportedBaud(rate)) baud_ = rate;
    } else if (name == QLatin1String("JOG")) {
        jog(args);
    } else if (name == QLatin1String("PIC")) {
        preset(args);
    } else if (name == QLatin1String("STO")) {
        for (int a : parseAxes(args)) axes_[std::size_t(a)].stop();
    } else if (name == QLatin1String("HOM")) {
        for (int a : parseAxes(args)) axes_[std::size_t(a)].home();
    } else if (name == QLatin1String("OGE")) {
        for (int a : parseAxes(args)) axes_[std::size_t(a)].stopHome();
    } else if (name == QLatin1String("CLL")) {
        for (int a : parseAxes(args)) axes_[std::size_t(a)].clearPosition();
    } else if (name == QLatin1String("RST")) {
        // RST resets every axis whatever its arguments.
        for (SimAxis& ax : axes_) ax.reset();
    } else if (name == QLatin1String("OUT")) {
        outputs(args);
    } else if (name == QLatin1String("PRG") || name == QLatin1String("PST") ||
               name == QLatin1String("PRS") || name == QLatin1String("PSP") ||
               name == QLatin1String("EDP")) {
        program(name, args);
    }
    // SET applies written parameters; this model reads its registers live.
    return std::nullopt;
}

std::optional<QString> SimController::speed(const QString& args) {
    if (args.isEmpty()) {
        return replies::spd(axes_[AxisX].reportedSpeed(),
                            hasAxis(AxisY) ? axes_[AxisY].reportedSpeed() : 0);
    }
    const QStringList fields = args.split(QLatin1Char(','));
    // Fields go to axes in order and one that does not parse is skipped: SPD ,200 sets only Y, and
    // setSpeed ignores values of 0 or less.
    for (int a = 0; a < axes() && a < fields.size(); ++a) {
        bool ok = false;
        const int value = fields[a].trimmed().toInt(&ok);
        if (ok) axes_[std::size_t(a)].setSpeed(value);
    }
    return std::nullopt;
}

void SimController::jog(const QString& args) {
    // "X", "-X", "+X", "XY", "-X-Y", "X-Y": a sign before each axis letter.
    int sign = 1;
    for (QChar c : args) {
        if (c == QLatin1Char('-')) {
            sign = -1;
        } else if (c == QLatin1Char('+')) {
            sign = 1;
        } else {
            const int a = axisOfLetter(c);
            if (!hasAxis(a)) return;
            axes_[std::size_t(a)].jog(sign);
            // Each sign applies to the next letter only: -X-Y jogs both minus, X-Y jogs X plus and
            // Y minus. An unknown letter stops the scan, leaving earlier jogs started.
            sign = 1;
        }
    }
}

void SimController::preset(const QString& args) {
    // "PIC p" (1-axis), "PIC p,0" moves X, "PIC ,p" moves Y, "PIC px,py" both.
    const QStringList fields = args.split(QLatin1Char(','));
    for (int a = 0; a < axes() && a < fields.size(); ++a) {
        bool ok = false;
        const qint64 pulses = fields[a].trimmed().toLongLong(&ok);
        // An empty or zero field leaves that axis alone, so ,500 moves only Y by 500 pulses.
        if (ok && pulses != 0) axes_[std::size_t(a)].moveBy(pulses);
    }
}

void SimController::program(const QString& name, const QString& args) {
    // PRG and PST carry the axes and a two-digit register: "XY05".
    int letters = 0;
    while (letters < args.size() && args[letters].isLetter()) ++letters;
    const std::vector<int> targets = parseAxes(args.left(letters));
    bool ok = true;
    // With no digits the register is 0 and ok stays true, so PRG X runs from register 0; trailing
    // non-digits make ok false and block PRG and PST, while PRS, PSP and EDP ignore the number.
    const int reg = letters < args.size() ? args.mid(letters).toInt(&ok) : 0;
    for (int a : targets) {
        SimAxis& ax = axes_[std::size_t(a)];
        if (name == QLatin1String("PRG") && ok) ax.runProgram(reg);
        if (name == QLatin1String("PST") && ok) ax.stepProgram(reg);
        if (name == QLatin1String("PRS")) ax.resumeProgram();
        if (name == QLatin1String("PSP")) ax.pauseProgram();
        if (name == QLatin1String("EDP")) ax.endProgram();
    }
}

void SimController::outputs(const QString& args) {
    bool ok = false;
    // The value is hex: bits 0..2 go to X and bits 8..10 to Y, so 0503 sets X to 3 and Y to 5.
    const uint bits = args.toUInt(&ok, 16);
    if (!ok) return;
    axes_[AxisX].setOutputs(quint8(bits & 0x7));
    if (hasAxis(AxisY)) axes_[AxisY].setOutputs(quint8((bits >> 8) & 0x7));
}

std::optional<QString> SimController::registerCommand(const QString& name, const QString& args,
                                                      Writes writes) {
    // "IXR X7F", "IHR XE6", "IXS X7A,00000005", "IHS YE6,1170".
    if (args.isEmpty()) return std::nullopt;
    const int a = axisOfLetter(args[0]);
    if (!hasAxis(a)) return std::nullopt;
    const bool write = name.endsWith(QLatin1Char('S'));
    const bool wide = name.startsWith(QLatin1String("IX"));
    const QString regText = args.mid(1).section(QLatin1Char(','), 0, 0).trimmed();
    bool ok = false;
    // Register numbers are hex, so IXR X7F reads 32-bit register 127.
    const int reg = regText.toInt(&ok, 16);
    RegisterFile& regs = axes_[std::size_t(a)].registers();
    if (!ok || !(wide ? regs.valid32(reg) : regs.valid16(reg))) return std::nullopt;
    if (write) {
        const QString valueText = args.section(QLatin1Char(','), 1).trimmed();
        const quint32 value = valueText.toUInt(&ok, 16);
        // The value may have at most 8 hex digits for 32-bit kinds and 4 for 16-bit kinds.
        if (!ok || valueText.size() > (wide ? 8 : 4)) return std::nullopt;
        // When writes are ignored the reply echoes the value without storing it.
        if (writes == Writes::Ignore) return replies::reg(name, a, reg, value);
        if (wide) {
            regs.write32(reg, value);
        } else {
            regs.write16(reg, quint16(value));
        }
    }
    // Writes reply with the stored value read back, so a write reply and a read of the same
    // register match.
    const quint32 value = wide ? regs.read32(reg) : regs.read16(reg);
    return replies::reg(name, a, reg, value);
}

bool SimController::apply(const ConsoleCommand& command) {
    using Kind = ConsoleCommand::Kind;
    switch (command.kind) {
        case Kind::Input:
            if (hasAxis(command.axis)) axis(command.axis).setInputs(quint8(command.value));
            // Handled kinds return true even when the axis does not exist; other kinds return
            // false.
            return true;
        case Kind::Error:
            if (hasAxis(command.axis)) {
                axis(command.axis).setErrors(quint8(command.value), quint8(command.detail));
            }
            return true;
        case Kind::Connector:
            setConnectorInputs(quint16(command.value));
            return true;
        case Kind::Baud:
            setBaud(int(command.value));
            return true;
        default:
            return false;
    }
}

void SimController::advance(qint64 ms) {
    // Each axis advances by the full slice independently.
    for (int a = 0; a < axes(); ++a) axes_[std::size_t(a)].advance(ms);
}

void SimController::storeDemoProgram(int axis) {
    // REP 3; INC +2000 at speed 2; TIM 300; INC -2000 at speed 2; TIM 300; RPE; END
    constexpr std::array<quint32, 7> demo{0xC6030000, 0x020007D0, 0xC800012C, 0x02FFF830,
                                          0xC800012C, 0xC7000000, 0xDF000000};
    RegisterFile& regs = axes_[std::size_t(axis)].registers();
    // The demo occupies registers 0..6 and overwrites whatever they held.
    for (int r = 0; r < int(demo.size()); ++r) regs.write32(r, demo[std::size_t(r)]);
}

void SimController::startPowerOnRun(PowerOnRun run) {
    for (int a = 0; a < axes(); ++a) {
        SimAxis& ax = axes_[std::size_t(a)];
        if (run == PowerOnRun::Program) {
            // The demo is stored only when register 0 is free, so a program written by the host
            // runs instead.
            if (ax.registers().read32(0) == RegisterFile::FreeProgramRegister) storeDemoProgram(a);
            ax.startPowerOnProgram();
        } else if (run == PowerOnRun::Home) {
            // Setting the position first gives the home search a distance to cover.
            ax.setPosition(PowerOnHomeDistance);
            ax.startPowerOnHome();
        }
    }
}

}  // namespace kx4sim

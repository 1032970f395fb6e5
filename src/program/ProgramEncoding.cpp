/*
 * Converts one axis's cells of a register to its 32-bit value and back. Encoding looks up the
 * command and puts its code byte in bits 31-24 with its fields below. Moves also fold speed,
 * timer, End P and Both into the code byte and convert user units to pulses with the axis's
 * parameters. Decoding accepts only eight hex digits, names the command from the code byte and
 * fills the cells that command has. UploadedRowCells then turns a move's pulse count back into
 * user units.
 */
#include "program/ProgramEncoding.h"

#include <limits>

#include "link/ControllerState.h"
#include "link/Units.h"
#include "program/ProgramCommands.h"
#include "program/ProgramTable.h"

namespace kx4 {

namespace {

constexpr quint32 kFreeRegister = 0xFFFFFFFFu;
constexpr quint32 kAbsBit = 1u << 24;
constexpr quint32 kMoveBothBit = 1u << 30;
constexpr quint32 kEndPBit = 1u << 29;
constexpr quint8 kHomeEndP = 0x20;
constexpr quint8 kHomeBoth = 0x10;
// The signed 24-bit limits of a move's pulse count.
constexpr qint64 kMoveMin = -8388608;
constexpr qint64 kMoveMax = 8388607;
constexpr quint32 kMoveMask = 0xFFFFFF;

// A decimal rounded half to even; beyond 64 bits it keeps its sign's extreme.
qint64 roundedOrExtreme(const Decimal& value) {
    bool ok = false;
    const qint64 whole = value.roundedHalfEven(&ok);
    // When the rounded value does not fit 64 bits, the sign of its double value picks the extreme;
    // callers then clamp it again to their own field.
    if (ok) return whole;
    return value.toDouble() < 0 ? std::numeric_limits<qint64>::min()
                                : std::numeric_limits<qint64>::max();
}

// A cell read as a whole number (digit grouping accepted; not a number: 0).
qint64 wholeNumber(const QString& text) {
    // Rounding is half to even, so "2.5" gives 2 and "3.5" gives 4.
    return roundedOrExtreme(Decimal::fromDouble(ParseNumber(text, nullptr)));
}

bool readsAsOne(const QString& text) {
    bool ok = false;
    // ParseNumber runs before ok is read, because && evaluates its left side first; a failed parse
    // never counts as 1.
    return ParseNumber(text, &ok) == 1 && ok;
}

// A value kept to a field of 0 to max.
quint32 fit(qint64 value, qint64 max) {
    // Negative values become 0 and large ones the maximum: fit(-5, 1) is 0 and fit(300, 255) is
    // 255.
    return quint32(qBound<qint64>(0, value, max));
}

quint32 codeByte(quint32 code) {
    return code << 24;
}

quint32 encodeMove(const ControllerState& state, const ParamValues& values, int axis,
                   const ProgramRow& cells, bool absolute) {
    // Speed and timer match exact texts, so " 2" or "2.0" leaves the bits at 0. Speed "1" also
    // leaves bits 26-25 at 0, which decodes back as speed 1.
    quint32 value = absolute ? kAbsBit : 0;
    if (axis == X && state.is2Axis() && readsAsOne(cells.both)) value |= kMoveBothBit;
    if (cells.speed == QLatin1String("2")) value |= 1u << 25;
    if (cells.speed == QLatin1String("3")) value |= 2u << 25;
    if (cells.speed == QLatin1String("4")) value |= 3u << 25;
    if (cells.timer == QLatin1String("1")) value |= 1u << 27;
    if (cells.timer == QLatin1String("2")) value |= 2u << 27;
    if (cells.timer == QLatin1String("3")) value |= 3u << 27;
    if (readsAsOne(cells.endP)) value |= kEndPBit;
    const Decimal pulses =
        UnitsToPulses(values, axisLetter(axis), ParseNumber(cells.data.trimmed(), nullptr));
    // The count is clamped before masking, so only its low 24 bits remain in two's complement. An
    // ABS of -1 pulses gives 0x01000000 | 0xFFFFFF = 0x01FFFFFF.
    const qint64 count = qBound(kMoveMin, roundedOrExtreme(pulses), kMoveMax);
    return value | (quint32(count) & kMoveMask);
}

quint32 encodeHome(const ControllerState& state, int axis, const ProgramRow& cells) {
    // End P turns the code into 0xE1 and Both into 0xD1; DecodeCommand masks these two bits off,
    // so every variant still reads as HOM.
    quint32 code = 0xC1;
    if (readsAsOne(cells.endP)) code |= kHomeEndP;
    if (axis == X && state.is2Axis() && readsAsOne(cells.both)) code |= kHomeBoth;
    return codeByte(code);
}

// IJP, OUT and OTP: "a-b".
quint32 encodePair(ProgramCommand command, quint32 code, const QString& data) {
    const int dash = data.indexOf(QLatin1Char('-'));
    // Data without a dash encodes only the code byte, with both numbers 0.
    if (dash < 0) return codeByte(code);
    const qint64 a = wholeNumber(data.left(dash));
    const qint64 b = wholeNumber(data.mid(dash + 1));
    if (command == ProgramCommand::OUT)
        return codeByte(code) | fit(b, 1) << 23 | fit(a, 0x7F) << 16;
    // IJP and OTP put the first number in bits 23-16 and the second in bits 15-0.
    return codeByte(code) | fit(a, 0xFF) << 16 | fit(b, 0xFFFF);
}

}  // namespace

quint32 EncodeProgramCells(const ControllerState& state, const ParamValues& values, int axis,
                           const ProgramRow& cells) {
    const ProgramCommandSpec* spec = FindProgramCommand(cells.command);
    // An empty or unknown command gives the free register value.
    if (!spec) return kFreeRegister;
    const QString data = cells.data.trimmed();
    switch (spec->command) {
        case ProgramCommand::ABS:
        case ProgramCommand::INC:
            return encodeMove(state, values, axis, cells, spec->command == ProgramCommand::ABS);
        case ProgramCommand::HOM:
            return encodeHome(state, axis, cells);
        case ProgramCommand::IJP:
        case ProgramCommand::OUT:
        case ProgramCommand::OTP:
            return encodePair(spec->command, spec->code, data);
        case ProgramCommand::JMP:
        case ProgramCommand::TIM:
            // JMP and TIM use bits 15-0, while REP puts its count in bits 23-16.
            return codeByte(spec->code) | fit(wholeNumber(data), 0xFFFF);
        case ProgramCommand::REP:
            return codeByte(spec->code) | fit(wholeNumber(data), 0xFF) << 16;
        case ProgramCommand::NOP:
        case ProgramCommand::RPE:
        case ProgramCommand::END:
            return codeByte(spec->code);
    }
    return kFreeRegister;
}

quint32 EncodeProgramRow(const ControllerState& state, const ParamValues& values,
                         const ProgramTable& table, int axis, int reg) {
    return EncodeProgramCells(state, values, axis, table.row(axis, reg));
}

std::optional<quint32> ProgramRegisterValue(const QString& text) {
    // The length test comes first; each character must then be a hex digit in either case, so
    // toUInt cannot fail afterwards.
    if (text.size() != 8) return std::nullopt;
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))) return std::nullopt;
    }
    return text.toUInt(nullptr, 16);
}

QString DecodeCommand(quint32 value) {
    if (value == kFreeRegister) return {};
    const quint8 k = value >> 24;
    // HOM is tested before the table search because its End P and Both bits change its code byte.
    if ((k & 0xCF) == 0xC1) return QStringLiteral("HOM");
    // With bit 31 set, the byte must equal a table code exactly; a byte such as 0xC9 names
    // nothing.
    if (k & 0x80) {
        for (const ProgramCommandSpec& spec : ProgramCommands())
            if (spec.code == k) return spec.name;
        return {};
    }
    // Any code with bit 31 clear is a move; bit 24 picks ABS.
    return (k & 0x01) ? QStringLiteral("ABS") : QStringLiteral("INC");
}

MoveFlags DecodeMoveFlags(quint32 value) {
    const quint32 k = value >> 24;
    // Code byte 0x4A decodes as speed 2, timer 1, End P 0 and Both 1.
    return {int((k & 0x06) / 2 + 1), int((k & 0x18) / 8), int((k & 0x20) / 32),
            int((k & 0x40) / 64)};
}

qint32 DecodeMoveData(quint32 value) {
    const qint32 n = qint32(value & kMoveMask);
    // Bit 23 is the sign: 0xFFFFFF gives -1 and 0x800000 gives -8388608.
    return (n & 0x800000) ? n - 0x1000000 : n;
}

int DecodeField(FieldKind kind, quint32 value) {
    switch (kind) {
        case FieldKind::Register:
            return int(value & 0x3F);
        case FieldKind::Number:
            // The 0x3F mask keeps bit 23 out, so an OUT's state does not leak into its output
            // number.
            return int((value >> 16) & 0x3F);
        case FieldKind::Value16:
            return int(value & 0xFFFF);
        case FieldKind::RepeatCount:
            return int((value >> 16) & 0xFF);
        case FieldKind::OutputState:
            return int((value >> 23) & 1);
    }
    return 0;
}

ProgramRow DecodeProgramRegister(const QString& data) {
    ProgramRow row;
    const std::optional<quint32> read = ProgramRegisterValue(data);
    // Data that is not eight hex digits gives an empty row, as for a free register.
    if (!read) return row;
    const quint32 value = *read;
    row.command = DecodeCommand(value);
    const ProgramCommandSpec* spec = FindProgramCommand(row.command);
    // A code that names no command returns a row with an empty command.
    if (!spec) return row;
    const auto field = [value](FieldKind kind) {
        return QString::number(DecodeField(kind, value));
    };
    const auto pair = [&](FieldKind second) {
        // For OUT, 0xC38A0000 reads back as "10-1".
        return field(FieldKind::Number) + QLatin1Char('-') + field(second);
    };
    switch (spec->command) {
        case ProgramCommand::ABS:
        case ProgramCommand::INC: {
            const MoveFlags flags = DecodeMoveFlags(value);
            row.data = QString::number(DecodeMoveData(value));
            row.speed = QString::number(flags.speed);
            row.timer = QString::number(flags.timer);
            row.endP = QString::number(flags.endP);
            row.both = QString::number(flags.both);
            break;
        }
        case ProgramCommand::HOM:
            // End P is bit 29, the code byte's 0x20; Both is that byte's 0x10.
            row.endP = (value & kEndPBit) ? QStringLiteral("1") : QStringLiteral("0");
            row.both =
                (value & (quint32(kHomeBoth) << 24)) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case ProgramCommand::IJP:
            row.data = pair(FieldKind::Register);
            break;
        case ProgramCommand::OUT:
            row.data = pair(FieldKind::OutputState);
            break;
        case ProgramCommand::OTP:
            row.data = pair(FieldKind::Value16);
            break;
        case ProgramCommand::JMP:
            row.data = field(FieldKind::Register);
            break;
        case ProgramCommand::REP:
            row.data = field(FieldKind::RepeatCount);
            break;
        case ProgramCommand::TIM:
            // TIM is the only field shown with digit grouping; the others are plain digits.
            row.data = FormatNumber(DecodeField(FieldKind::Value16, value), 0);
            break;
        case ProgramCommand::NOP:
        case ProgramCommand::RPE:
        case ProgramCommand::END:
            break;
    }
    return row;
}

ProgramRow UploadedRowCells(const ParamValues& values, int axis, const ProgramRow& fields) {
    ProgramRow cells;
    // Every field is trimmed, whatever the command.
    for (int f = 0; f < ProgramRow::kFields; ++f) cells.field(f) = fields.field(f).trimmed();
    const ProgramCommandSpec* spec = FindProgramCommand(cells.command);
    // Only the move commands convert; their data is read as pulses and shown in the axis's units.
    if (spec && spec->moveFlags) {
        const QString letter = axisLetter(axis);
        const double pulses = ParseNumber(cells.data, nullptr);
        cells.data = FormatUnits(values, letter, PulsesToUnits(values, letter, pulses));
    }
    return cells;
}

}  // namespace kx4

// Any register value and any cell texts through the program decoders, the
// checks before a download and the encoder. Decoding then encoding a row that
// passed the checks must give the same value back.
//
// Input: byte 0 chooses the model (bit 0: 2-axis), the axis (bit 1: Y, on the
// 2-axis model) and the scale kind (bit 2: any value a damaged data file may
// bring; clear: the editor's 1 to 65535); bytes 1 to 4 the scale's numerator
// and denominator, bytes 5 to 8 a register value (little-endian); the rest
// are cell texts (Command, Data, Speed, Timer, End P, Both) separated by tabs.
#include "FuzzSupport.h"
#include "link/ControllerState.h"
#include "program/ProgramEncoding.h"
#include "program/ProgramTable.h"
#include "program/ProgramValidation.h"

namespace {

struct Case {
    explicit Case(const QString& model) : state(model) {}
    kx4::ControllerState state;
    kx4::ParamValues values = kx4::defaultParamValues();
    int axis = kx4::X;
    bool editorScale = true;  // the round trip holds only for scales the editor accepts
};

QString registerText(quint32 value) {
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

int fieldCount(const Case& c) {
    return kx4::ProgramFieldCount(c.axis, c.state.is2Axis());
}

// The row as the table keeps it passes the checks before a download.
bool passes(const Case& c, const kx4::ProgramRow& row, kx4::ProgramTable& table) {
    table.clear();
    table.setRow(c.axis, 0, row, fieldCount(c));
    kx4::AxisFlags axes{};
    axes[c.axis] = true;
    QString report;
    const bool good = kx4::CheckProgramBeforeDownload(c.state, c.values, table, axes, &report);
    kx4fuzz::expect(good == report.isEmpty(), "a failed check has its report line");
    return good;
}

// The cells the table shows after an upload of the value.
kx4::ProgramRow uploaded(const Case& c, quint32 value) {
    return kx4::UploadedRowCells(c.values, c.axis, kx4::DecodeProgramRegister(registerText(value)));
}

void decodedValue(const Case& c, quint32 value, kx4::ProgramTable& table) {
    const kx4::ProgramRow fields = kx4::DecodeProgramRegister(registerText(value));
    if (!passes(c, uploaded(c, value), table) || !c.editorScale) return;
    kx4::ProgramRow again = kx4::DecodeProgramRegister(
        registerText(kx4::EncodeProgramRow(c.state, c.values, table, c.axis, 0)));
    kx4::ProgramRow expected = fields;
    if (fieldCount(c) < kx4::ProgramRow::kFields) again.both = expected.both = QString();
    kx4fuzz::expect(again == expected, "an uploaded row that passes encodes to what it showed");
}

void enteredCells(const Case& c, const QByteArray& text, kx4::ProgramTable& table) {
    kx4::ProgramRow row;
    const QList<QByteArray> cells = text.split('\t');
    for (int f = 0; f < kx4::ProgramRow::kFields && f < cells.size(); ++f)
        row.field(f) = QString::fromLatin1(cells[f]);
    if (!passes(c, row, table)) return;
    const quint32 value = kx4::EncodeProgramRow(c.state, c.values, table, c.axis, 0);
    const kx4::ProgramRow back = uploaded(c, value);
    if (!c.editorScale) return;
    kx4fuzz::expect(passes(c, back, table), "the upload of a checked row passes the checks");
    kx4fuzz::expect(kx4::EncodeProgramRow(c.state, c.values, table, c.axis, 0) == value,
                    "decoding then encoding a checked row gives the value back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx4fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx4fuzz::InputBytes input(data, size);
    const std::uint8_t choice = input.byte();
    Case c(QLatin1String((choice & 1) ? "KX4S2AU" : "KX4S1A"));
    c.axis = (choice & 1) && (choice & 2) ? kx4::Y : kx4::X;
    c.editorScale = !(choice & 4);
    const std::uint16_t numerator = input.word(), denominator = input.word();
    for (int axis : {kx4::X, kx4::Y}) {
        c.values[axis][18] = c.editorScale ? qMax(1, int(numerator)) : qint16(numerator);
        c.values[axis][19] = c.editorScale ? qMax(1, int(denominator)) : qint16(denominator);
    }
    const quint32 value = input.dword();

    kx4::ProgramTable table;
    decodedValue(c, value, table);
    enteredCells(c, input.rest(), table);
    return 0;
}

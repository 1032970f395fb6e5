/*
 * Turns a DataFileImage into the text lines of a data file and writes them. The lines are the
 * header, then X and Y axis sections with MODE, HOME SEARCH and PARAMETER value lines, then one
 * line per non-blank program register. Fields are joined with "/ ", and numbers go through the
 * DataFileFields formatters so the reader's split reads them back.
 */
#include "files/DataFileWriter.h"

#include <QIODevice>
#include <QLocale>
#include <QStringList>

#include "files/DataFileFields.h"
#include "files/DataFileImage.h"

namespace kx4 {

namespace {

const QString kSeparator = QStringLiteral("/ ");

QString joinFields(const QStringList& fields) {
    return fields.join(kSeparator);
}

QStringList axisSection(const AxisFileSettings& axis) {
    QStringList mode;
    for (int item : axis.mode) mode << QString::number(item);
    QStringList home;  // the signal levels 13 to 15 come first
    // This order is the one the reader's applyHomeSearch undoes: file field f < 3 is setting 13 +
    // f.
    for (int i : {13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        home << QString::number(axis.home[i]);
    QStringList params;
    for (int number = 1; number <= kParamCount; ++number) {
        const double value = axis.param[number - 1];
        // Position parameters keep their fraction. All other parameters are rounded to whole
        // numbers.
        params << (IsPositionParam(number) ? ShortestDecimal(value) : WholeNumberText(value));
    }
    return {QStringLiteral("# MODE"),        joinFields(mode),
            QStringLiteral("# HOME SEARCH"), joinFields(home),
            QStringLiteral("# PARAMETER"),   joinFields(params)};
}

QString programLine(int reg, const ProgramFileRow& row, bool twoAxis) {
    // The register is zero-padded to two digits: register 5 starts "05/ X/ ".
    QString line = QStringLiteral("%1/ X/ ").arg(reg, 2, 10, QLatin1Char('0'));
    const int xCells = twoAxis ? 6 : kProgramCellsOneAxis;
    // A blank cell still gets its separator, so the reader's field count stays right. A 2-axis
    // line has 14 fields: register, "X", six X cells, "Y" at field 8, and five Y cells.
    for (int c = 0; c < xCells; ++c) line += PlainCellText(row[c]) + kSeparator;
    if (twoAxis) {
        // This yields "/  Y/" with no space before the first Y cell. The reader trims fields, so
        // field 8 still reads as "Y".
        line += QStringLiteral(" Y/");
        for (int c = 6; c < kProgramCellCount; ++c) line += PlainCellText(row[c]) + kSeparator;
    }
    // Drops the separator after the last cell so no extra field follows it.
    line.chop(kSeparator.size());
    return line;
}

// Only the cells the model writes are checked, so on the 1-axis model a row with text only in its
// Y cells is skipped.
bool isBlankRow(const ProgramFileRow& row, int cells) {
    for (int c = 0; c < cells; ++c)
        if (!row[c].trimmed().isEmpty()) return false;
    return true;
}

QStringList dataFileLines(const DataFileImage& image) {
    const bool twoAxis = IsTwoAxisModel(image.header.modelName);
    QStringList lines{DataFileHeaderLine(image.header), QStringLiteral("#"),
                      QStringLiteral("# Contorl Parameter"), QString(), QStringLiteral("# X axis")};
    // Both axis sections are written whatever the model.
    lines << axisSection(image.axes[0]) << QString() << QStringLiteral("# Y axis");
    lines << axisSection(image.axes[1]) << QString() << QStringLiteral("# PROGRAM");
    const int cells = twoAxis ? kProgramCellCount : kProgramCellsOneAxis;
    // Blank registers are left out. The reader clears the whole program before reading a "#
    // PROGRAM" section, so they read back blank.
    for (int reg = 0; reg < kProgramRegisterCount; ++reg)
        if (!isBlankRow(image.program[reg], cells))
            lines << programLine(reg, image.program[reg], twoAxis);
    return lines;
}

}  // namespace

QString DataFileHeaderLine(const DataFileHeader& header) {
    // The C locale gives English month abbreviations whatever the system locale is.
    const QLocale english = QLocale::c();
    return QStringLiteral("# %1-%2 Data File   %3  %4")
        .arg(header.modelName, header.versionText,
             english.toString(header.written.date(), QStringLiteral("dd-MMM-yy")),
             english.toString(header.written.time(), QStringLiteral("HH:mm")));
}

bool WriteDataFile(QIODevice& device, const DataFileImage& image, QString* error) {
    for (const QString& line : dataFileLines(image)) {
        // Characters outside Latin-1 cannot be kept by toLatin1.
        const QByteArray bytes = line.toLatin1() + "\r\n";
        // A short write counts as a failure. Lines already written stay on the device.
        if (device.write(bytes) != bytes.size()) {
            if (error) *error = device.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace kx4

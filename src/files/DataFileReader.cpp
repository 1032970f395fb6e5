#include "files/DataFileReader.h"

#include <QIODevice>
#include <cmath>

#include "files/DataFileFields.h"
#include "link/ControllerState.h"
#include "link/Units.h"

namespace kx4 {

namespace {

const DataFileReadError kNotANumber{13, QStringLiteral("Type mismatch")};
const DataFileReadError kOverflow{6, QStringLiteral("Overflow")};
const DataFileReadError kBadRegister{9, QStringLiteral("Subscript out of range")};
const DataFileReadError kCutShort{62, QStringLiteral("Input past end of file")};

constexpr int kNoAxis = -1;
// A program line: register, "X", the X cells, then on the 2-axis model "Y"
// and the five Y cells.
constexpr int kProgramFieldsOneAxis = 2 + kProgramCellsOneAxis;
constexpr int kProgramFieldsTwoAxis = 2 + 6 + 1 + 5;

// Lines of the whole device, counted from 1. CR LF, LF and CR alone each end
// a line; the bytes after the last line end are a line too.
class LineSource {
public:
    explicit LineSource(QIODevice& device) : bytes_(device.readAll()) {}

    bool next(QString& line) {
        if (pos_ >= bytes_.size()) return false;
        qsizetype end = pos_;
        while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
        line = QString::fromLatin1(bytes_.constData() + pos_, end - pos_);
        pos_ = end;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
    int number_ = 0;
};

bool isMove(const QString& command) {
    return command == QLatin1String("ABS") || command == QLatin1String("INC");
}

// The fields of a value line up to its last one that is not blank.
int fieldsHeld(const QString& line) {
    const QStringList parts = line.split(QLatin1Char('/'));
    int held = 0;
    for (int i = 0; i < parts.size(); ++i)
        if (!parts[i].trimmed().isEmpty()) held = i + 1;
    return held;
}

// Fields of a line, blank ones included: a program line's empty cells count.
int fieldsCut(const QString& line) {
    return int(line.count(QLatin1Char('/'))) + 1;
}

class Reader {
public:
    Reader(QIODevice& device, DataFileImage& image, const DataFileReadContext& context,
           const DataFileErrorHandler& onError)
        : lines_(device), image_(image), context_(context), onError_(onError) {}

    DataFileReadResult read() {
        QString line;
        if (!lines_.next(line) || !line.startsWith(QLatin1String("# KX4"))) return result_;
        if (line.mid(2, 5) != context_.modelName.left(5)) {
            result_.header = DataFileHeaderCheck::OtherModel;
            return result_;
        }
        result_.header = DataFileHeaderCheck::Passed;
        const bool twoAxis = IsTwoAxisModel(context_.modelName);
        while (!result_.stopped && lines_.next(line)) {
            bool goOn = true;
            if (line == QLatin1String("# X axis"))
                goOn = readAxisSection(X);
            else if (line == QLatin1String("# Y axis") && twoAxis)
                goOn = readAxisSection(Y);
            else if (line == QLatin1String("# PROGRAM"))
                readProgramSection(twoAxis);
            if (!goOn) break;
        }
        return result_;
    }

private:
    // The headers must come in their order, each optional; the first line that
    // is not the next expected header ends the section and is used up. False
    // when the file ends where the section needs a further line; a header
    // whose value line is missing is reported as a line cut short.
    bool readAxisSection(int axis) {
        axis_ = axis;
        AxisFileSettings& settings = image_.axes[axis];
        AxisSections& held = result_.sections.axes[axis];
        QString line;
        if (!lines_.next(line)) return false;
        if (line.startsWith(QLatin1String("# MODE"))) {
            if (!valueLine(line)) return false;
            if (wholeLine(line, kModeCount)) {
                applyModes(SplitIntFields(line), settings);
                held.mode = true;
            }
            if (!lines_.next(line)) return false;
        }
        if (line.startsWith(QLatin1String("# HOME SEARCH"))) {
            if (!valueLine(line)) return false;
            if (wholeLine(line, kHomeCount)) {
                applyHomeSearch(SplitIntFields(line), settings);
                held.home = true;
            }
            if (!lines_.next(line)) return false;
        }
        if (line.startsWith(QLatin1String("# PARAMETER"))) {
            if (!valueLine(line)) return false;
            if (fieldsCut(line) < kParamCount) {
                report(kCutShort);
            } else {
                applyParameters(SplitTextFields(line), settings);
                held.param = true;
            }
        }
        return true;
    }

    // The line after a header; a missing one is reported at the header.
    bool valueLine(QString& line) {
        if (lines_.next(line)) return true;
        report(kCutShort);
        return false;
    }

    // Modes and home-search settings: every field present and not blank.
    bool wholeLine(const QString& line, int fields) {
        if (fieldsHeld(line) >= fields && !hasBlankField(line, fields)) return true;
        report(kCutShort);
        return false;
    }

    static bool hasBlankField(const QString& line, int fields) {
        const QStringList parts = line.split(QLatin1Char('/'));
        for (int i = 0; i < fields && i < parts.size(); ++i)
            if (parts[i].trimmed().isEmpty()) return true;
        return false;
    }

    void applyModes(const IntFields& fields, AxisFileSettings& axis) const {
        for (int i = 0; i < kModeCount; ++i)
            if (fields[i] >= 0 && fields[i] < context_.itemCounts.mode[i]) axis.mode[i] = fields[i];
    }

    // The file lists the signal levels 13 to 15 first, then settings 0 to 12.
    void applyHomeSearch(const IntFields& fields, AxisFileSettings& axis) const {
        for (int f = 0; f < kHomeCount; ++f) {
            const int setting = f < 3 ? 13 + f : f - 3;
            if (fields[f] >= 0 && fields[f] < context_.itemCounts.home[setting])
                axis.home[setting] = fields[f];
        }
    }

    // The position parameters come last: the caller shows them in the units of
    // the scale (parameters 18 and 19) the same line sets.
    void applyParameters(const TextFields& fields, AxisFileSettings& axis) {
        for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19}) {
            bool ok = false;
            const double whole = std::nearbyint(ParseNumber(fields[number - 1], &ok));
            if (!ok) {
                if (report(kNotANumber)) return;
            } else if (whole < -2147483648.0 || whole > 2147483647.0) {
                if (report(kOverflow)) return;
            } else {
                axis.param[number - 1] = whole;
            }
        }
        for (int number : {14, 15, 16}) {
            bool ok = false;
            const double value = ParseNumber(fields[number - 1], &ok);
            if (ok)
                axis.param[number - 1] = value;
            else if (report(kNotANumber))
                return;
        }
    }

    void readProgramSection(bool twoAxis) {
        axis_ = kNoAxis;
        result_.programRead = true;
        result_.sections.program = true;
        image_.program = {};
        QString line;
        for (int count = 0; count < kProgramRegisterCount && lines_.next(line); ++count) {
            readProgramLine(line, twoAxis);
            if (result_.stopped) return;
        }
    }

    // Fields: register, "X", the X cells, then on the 2-axis model "Y" and
    // the Y cells.
    void readProgramLine(const QString& line, bool twoAxis) {
        const TextFields fields = SplitTextFields(line);
        bool ok = false;
        const double reg = std::nearbyint(ParseNumber(fields[0], &ok));
        if (!ok) {
            report(kNotANumber);
            return;
        }
        if (reg < 0 || reg >= kProgramRegisterCount) {
            report(kBadRegister);
            return;
        }
        if (fieldsCut(line) < (twoAxis ? kProgramFieldsTwoAxis : kProgramFieldsOneAxis)) {
            report(kCutShort);
            return;
        }
        ProgramFileRow& row = image_.program[int(reg)];
        if (fields[1] == QLatin1String("X")) {
            const int xCells = twoAxis ? 6 : kProgramCellsOneAxis;
            if (!readCells(fields, 2, row, 0, xCells)) return;
        }
        if (twoAxis && fields[8] == QLatin1String("Y")) readCells(fields, 9, row, 6, 5);
    }

    // Copies count fields into the row; a move's Data must be a number, since
    // the table shows it in user units. False when the handler said stop.
    bool readCells(const TextFields& fields, int first, ProgramFileRow& row, int cell, int count) {
        for (int i = 0; i < count; ++i) row[cell + i] = fields[first + i];
        bool ok = true;
        if (isMove(fields[first])) ParseNumber(fields[first + 1], &ok);
        return ok || !report(kNotANumber);
    }

    bool report(DataFileReadError error) {
        error.line = lines_.number();
        error.axis = axis_;
        if (onError_ && onError_(error)) {
            result_.stopped = true;
            result_.stoppedAxis = axis_;
        }
        return result_.stopped;
    }

    LineSource lines_;
    DataFileImage& image_;
    const DataFileReadContext& context_;
    const DataFileErrorHandler& onError_;
    DataFileReadResult result_;
    int axis_ = kNoAxis;
};

}  // namespace

QString DataFileReadError::describedWithLine() const {
    return QStringLiteral("%1 (line %2)").arg(description).arg(line);
}

ChoiceItemCounts DefaultChoiceItemCounts() {
    ChoiceItemCounts counts;
    for (int i = 0; i < kModeCount; ++i) counts.mode[i] = ModeTable()[i].itemCount;
    for (int i = 0; i < kHomeCount; ++i) counts.home[i] = HomeTable()[i].itemCount;
    return counts;
}

DataFileReadResult ReadDataFile(QIODevice& device, DataFileImage& image,
                                const DataFileReadContext& context,
                                const DataFileErrorHandler& onError) {
    return Reader(device, image, context, onError).read();
}

}  // namespace kx4

#include "files/DataFileReader.h"

#include <QIODevice>
#include <cmath>

#include "files/DataFileFields.h"
#include "link/Units.h"

namespace kx4 {

namespace {

const DataFileReadError kNotANumber{13, QStringLiteral("Type mismatch")};
const DataFileReadError kOverflow{6, QStringLiteral("Overflow")};
const DataFileReadError kBadRegister{9, QStringLiteral("Subscript out of range")};

// Lines without their CR LF (or a bare LF), counted from 1.
class LineSource {
public:
    explicit LineSource(QIODevice& device) : device_(device) {}

    bool next(QString& line) {
        if (device_.atEnd()) return false;
        // Into one buffer kept for the whole file: readLine() without a limit
        // allocates a large block for every line and shrinks it again.
        qsizetype used = 0;
        for (;;) {
            if (buffer_.size() - used < 2) buffer_.resize(qMax<qsizetype>(256, 2 * buffer_.size()));
            const qint64 n = device_.readLine(buffer_.data() + used, buffer_.size() - used);
            if (n <= 0) break;
            used += qsizetype(n);
            if (buffer_[used - 1] == '\n' || device_.atEnd()) break;
        }
        if (used > 0 && buffer_[used - 1] == '\n') --used;
        if (used > 0 && buffer_[used - 1] == '\r') --used;
        line = QString::fromLatin1(buffer_.constData(), used);
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    QIODevice& device_;
    QByteArray buffer_;
    int number_ = 0;
};

bool isMove(const QString& command) {
    return command == QLatin1String("ABS") || command == QLatin1String("INC");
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
                goOn = readAxisSection(image_.axes[0]);
            else if (line == QLatin1String("# Y axis") && twoAxis)
                goOn = readAxisSection(image_.axes[1]);
            else if (line == QLatin1String("# PROGRAM"))
                readProgramSection(twoAxis);
            if (!goOn) break;
        }
        return result_;
    }

private:
    // The headers must come in their order, each optional; the first line that
    // is not the next expected header ends the section and is used up. False
    // when the file ends where the section needs a further line.
    bool readAxisSection(AxisFileSettings& axis) {
        QString line;
        if (!lines_.next(line)) return false;
        if (line.startsWith(QLatin1String("# MODE"))) {
            if (!lines_.next(line)) return false;
            applyModes(SplitIntFields(line), axis);
            if (!lines_.next(line)) return false;
        }
        if (line.startsWith(QLatin1String("# HOME SEARCH"))) {
            if (!lines_.next(line)) return false;
            applyHomeSearch(SplitIntFields(line), axis);
            if (!lines_.next(line)) return false;
        }
        if (line.startsWith(QLatin1String("# PARAMETER"))) {
            if (!lines_.next(line)) return false;
            applyParameters(SplitTextFields(line), axis);
        }
        return true;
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
        result_.programRead = true;
        image_.program = {};
        QString line;
        for (int count = 0; count < kProgramRegisterCount && lines_.next(line); ++count) {
            readProgramLine(SplitTextFields(line), twoAxis);
            if (result_.stopped) return;
        }
    }

    // Fields: register, "X", the X cells, then on the 2-axis model "Y" and
    // the Y cells.
    void readProgramLine(const TextFields& fields, bool twoAxis) {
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
        if (onError_ && onError_(error)) result_.stopped = true;
        return result_.stopped;
    }

    LineSource lines_;
    DataFileImage& image_;
    const DataFileReadContext& context_;
    const DataFileErrorHandler& onError_;
    DataFileReadResult result_;
};

}  // namespace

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

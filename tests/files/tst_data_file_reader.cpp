// The data file reader: what it takes from a file, what it keeps, and the
// round trip through the writer.
#include <QBuffer>
#include <QtTest>

#include "DataFileExample.h"
#include "files/DataFileFields.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"

using namespace kx4;
using namespace kx4test;

namespace {

const QString kTwoAxis = QStringLiteral("KX4S2AU");
const QString kOneAxis = QStringLiteral("KX4S1A");

// Reads bytes onto an image, answering each error with the next answer (go
// on when none is left) and recording "number@line" of every error.
struct ReadRun {
    // Reading writes onto this image, so whatever the file does not set keeps the example's values
    // and shows what was left alone.
    DataFileImage image = exampleImage(kTwoAxis);
    // One answer is used up by each error; true stops the read, and an empty list means go on.
    QList<bool> stopAnswers;
    QStringList errors;

    DataFileReadResult read(const QByteArray& bytes, const QString& model = kTwoAxis) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return ReadDataFile(
            buffer, image, {model, DefaultChoiceItemCounts()},
            [this](const DataFileReadError& error) {
                errors << QStringLiteral("%1@%2").arg(error.errorNumber).arg(error.line);
                return !stopAnswers.isEmpty() && stopAnswers.takeFirst();
            });
    }
};

// Any error from the writer is ignored; only the bytes are wanted.
QByteArray written(const DataFileImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    WriteDataFile(buffer, image, &error);
    return buffer.data();
}

// A file with the given X section lines and program lines, and nothing else.
QByteArray xFile(const QStringList& xSection, const QStringList& program = {}) {
    QStringList lines{"# KX4S2AU-V2.10 Data File   11-Dec-26  09:05", "#", "", "# X axis"};
    lines << xSection;
    if (!program.isEmpty())
        lines << ""
              << "# PROGRAM" << program;
    return fileBytes(lines);
}

// Eleven mode fields and nineteen parameters, the counts a full X section needs.
const QString kDefaultModes = QStringLiteral("0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0");
const QString kDefaultParams = QStringLiteral(
    "10/ 400/ 400/ 50/ 10/ 100/ 1000/ 8000/ 10/ 100/ 1000/ 20/ 1000/ 100/ 8388607/ -8388608/ 100/ "
    "1000/ 1000");

}  // namespace

// Lets both types be QTest data columns and be shown by QCOMPARE.
Q_DECLARE_METATYPE(kx4::AxisSections)
Q_DECLARE_METATYPE(kx4::DataFileSections)

class TestDataFileReader : public QObject {
    Q_OBJECT
private slots:
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void roundTrip_data();
    void roundTrip();
    void indexOutsideTheItemsIsKept();
    void parametersTakenWithoutRangeChecks();
    void cutShortSectionUsesUpTheNextHeader();
    void parameterErrors_data();
    void parameterErrors();
    void programErrors();
    void programSectionReplacesTheProgram();
    void lineEndsAndLongLines();
    void fieldSplitting_data();
    void fieldSplitting();
    void cutLinesAreDamage_data();
    void cutLinesAreDamage();
    void sectionsHeld_data();
    void sectionsHeld();
    void crOnlyReadsAsCrLf();
    void stopNamesItsAxis_data();
    void stopNamesItsAxis();
};

// In "no blank after #" the byte at index 1, the blank after the leading '#', is removed from a
// header that is otherwise valid.
void TestDataFileReader::refusedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("model");
    QTest::addColumn<DataFileHeaderCheck>("check");
    const QByteArray twoAxisFile = written(exampleImage(kTwoAxis));
    QTest::newRow("empty") << QByteArray() << kTwoAxis << DataFileHeaderCheck::NotDataFile;
    QTest::newRow("text") << fileBytes({"hello", "# X axis", "# MODE", "1/ 1/ 1"}) << kTwoAxis
                          << DataFileHeaderCheck::NotDataFile;
    QTest::newRow("no blank after #")
        << QByteArray(twoAxisFile).remove(1, 1) << kTwoAxis << DataFileHeaderCheck::NotDataFile;
    QTest::newRow("2-axis file, 1-axis model")
        << twoAxisFile << kOneAxis << DataFileHeaderCheck::OtherModel;
    QTest::newRow("1-axis file, 2-axis model")
        << written(exampleImage(kOneAxis)) << kTwoAxis << DataFileHeaderCheck::OtherModel;
}

void TestDataFileReader::refusedFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, model);
    QFETCH(DataFileHeaderCheck, check);
    ReadRun run;
    // Modes of 1 and an empty row 0 differ from what the example file holds, so any value taken
    // from the file would break the equality below.
    run.image.axes[0].mode.fill(1);
    run.image.program[0] = {};
    const DataFileImage before = run.image;
    const DataFileReadResult result = run.read(bytes, model);
    QCOMPARE(result.header, check);
    QVERIFY(!result.programRead);
    QVERIFY(run.image == before);
    QVERIFY(run.errors.isEmpty());
}

void TestDataFileReader::roundTrip_data() {
    QTest::addColumn<QString>("model");
    QTest::newRow("2-axis") << kTwoAxis;
    QTest::newRow("1-axis") << kOneAxis;
}

// What one model writes, the same model reads back; the 1-axis model keeps
// its Y settings and has no Both cell and no Y half.
void TestDataFileReader::roundTrip() {
    QFETCH(QString, model);
    DataFileImage saved = exampleImage(model);
    for (int axis = 0; axis < 2; ++axis) {
        AxisFileSettings& s = saved.axes[axis];
        // Modes alternate 0 and 1, shifted by one on Y, so the two axes never match.
        for (int i = 0; i < 11; ++i) s.mode[i] = (i + axis) % 2;
        // home[12] gets 7 on X and 6 on Y, indexes only a choice with more than two items can
        // hold; the other home settings alternate.
        for (int i = 0; i < 16; ++i) s.home[i] = i == 12 ? 7 - axis : (i + axis + 1) % 2;
        // Parameters 1 to 19 on X and 1001 to 1019 on Y, so a field taken into the wrong place
        // shows up.
        for (int n = 1; n <= 19; ++n) s.param[n - 1] = 1000 * axis + n;
        s.param[13] = 12.5;
        s.param[14] = -0.001;
        s.param[15] = 8388607000.0;
    }
    // Registers 0, 9, 18 and so on up to 63 hold a row with both halves; row 63 is then
    // overwritten just below.
    for (int reg = 0; reg < 64; reg += 9)
        saved.program[reg] = {"INC", "-2.5", "2", "1", "0", "1", "IJP", "2-17", "", "", ""};
    saved.program[63] = {"", "", "", "", "", "", "END", "", "", "", ""};

    ReadRun run;
    run.image = exampleImage(model);
    // A row the saved image lacks, so the round trip also shows the program section blanking the
    // program before it reads.
    run.image.program[2] = {"NOP"};
    DataFileImage expected = saved;
    // For KX4S1A the expected Y settings are the ones the image held before reading, and cells 5
    // to 10 of every row are expected empty.
    if (!IsTwoAxisModel(model)) {
        expected.axes[1] = run.image.axes[1];
        for (ProgramFileRow& row : expected.program)
            for (int c = 5; c < 11; ++c) row[c].clear();
    }
    const DataFileReadResult result = run.read(written(saved), model);
    QCOMPARE(result.header, DataFileHeaderCheck::Passed);
    QVERIFY(result.programRead);
    QVERIFY(!result.stopped);
    QVERIFY(run.errors.isEmpty());
    // Compared axis by axis and register by register so that a failure names where it happened.
    QCOMPARE(run.image.axes[0], expected.axes[0]);
    QCOMPARE(run.image.axes[1], expected.axes[1]);
    for (int reg = 0; reg < 64; ++reg) QCOMPARE(run.image.program[reg], expected.program[reg]);
}

void TestDataFileReader::indexOutsideTheItemsIsKept() {
    ReadRun run;
    // A value the file's DCC width field cannot replace, so keeping it shows against the default.
    run.image.axes[0].home[12] = 3;
    // Mode fields 12 and -1 lie outside the two items and leave mode[0] and mode[2] as they were;
    // abc reads as 0. Home fields 0-2 go to home[13..15], 3-14 to home[0..11] and field 15 to
    // home[12]: the 2 keeps home[14] and the 8 keeps the 3.
    run.read(
        xFile({"# MODE", "12/ 1/ -1/ 1/ abc/ 1/ 1/ 1/ 0/ 1/ 0", "# HOME SEARCH",
               "1/ 2/ 1/ 1/ 0/ 1/ 0/ 1/ 0/ 1/ 0/ 0/ 1/ 1/ 1/ 8", "# PARAMETER", kDefaultParams}));
    // Two items each; a field that is not a number counts as 0.
    QCOMPARE(run.image.axes[0].mode, (std::array<int, 11>{0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0}));
    // Fields 0-2 are settings 13-15; DCC width (setting 12) has 8 items.
    QCOMPARE(run.image.axes[0].home,
             (std::array<int, 16>{1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 3, 1, 0, 1}));
}

void TestDataFileReader::parametersTakenWithoutRangeChecks() {
    ReadRun run;
    // Fields 1-13 become whole numbers: 8,000.4 gives 8000, 2.5 gives 2 and 3.5 gives 4, ties
    // going to the even number. Fields 14 and 15 keep their fractions, and values such as 70000
    // and -9000000 are taken as written.
    run.read(xFile({"# MODE", kDefaultModes, "# HOME SEARCH", "0/0/0/0/1/0/1/0/0/0/0/1/0/0/0/0",
                    "# PARAMETER",
                    "0/ 8,000.4/ 2.5/ 3.5/ 10/ 100/ 1000/ 8000/ 70000/ 100/ 1000/ 20/ 1000/ "
                    "12.5/ 1,000.25/ -9000000/ 100/ 1/ 1000"}));
    const std::array<double, 19> expected = {0,       8000,     2,   4,    10,  100,  1000,
                                             8000,    70000,    100, 1000, 20,  1000, 12.5,
                                             1000.25, -9000000, 100, 1,    1000};
    QCOMPARE(run.image.axes[0].param, expected);
    QVERIFY(run.errors.isEmpty());
}

// A Y section with only its modes, followed by the program header: the header
// is used up by the section, so the program lines match nothing.
void TestDataFileReader::cutShortSectionUsesUpTheNextHeader() {
    ReadRun run;
    const DataFileImage before = run.image;
    // The written example file is cut after its first 14 lines, then a line of eleven 1s, the
    // program header and one program line follow.
    QStringList lines = QString::fromLatin1(written(exampleImage(kTwoAxis))).split("\r\n");
    lines = lines.mid(0, 14) << "1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1"
                             << "# PROGRAM"
                             << "00/ X/ END/ / / / / /  Y/END/ / / / ";
    const DataFileReadResult result = run.read(fileBytes(lines));
    QVERIFY(!result.programRead);
    // Only the eleven 1s were taken; the Y home search, the Y parameters and the program keep the
    // example's values.
    QCOMPARE(run.image.axes[1].mode, (std::array<int, 11>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(run.image.axes[1].home, before.axes[1].home);
    QCOMPARE(run.image.axes[1].param, before.axes[1].param);
    QVERIFY(run.image.program == before.program);
}

void TestDataFileReader::parameterErrors_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("go on") << false;
    QTest::newRow("stop") << true;
}

// Fields that are not numbers (the empty one too) or beyond 32 bits are
// reported in the order they are taken: 1-13, 17-19, then 14-16.
void TestDataFileReader::parameterErrors() {
    QFETCH(bool, stop);
    ReadRun run;
    // The first error goes on; the second error's answer is the row's stop flag; a third error
    // finds the list empty and goes on.
    run.stopAnswers = {false, stop};
    const DataFileReadResult result =
        run.read(xFile({"# PARAMETER",
                        "11/ abc/ 12/ 13/ 14/ 15/ 16/ 17/ 18/ 19/ 20/ 21/ 22/ x/ 24/ "
                        "25/ 5e9/ 27/ 28"},
                       {"00/ X/ END/ / / / / /  Y/ / / / / "}));
    QCOMPARE(result.stopped, stop);
    const std::array<double, 19>& param = run.image.axes[0].param;
    QCOMPARE(param[1], 400.0);  // kept
    QCOMPARE(param[2], 12.0);
    QCOMPARE(param[16], 100.0);  // kept
    if (stop) {
        QCOMPARE(run.errors, (QStringList{"13@6", "6@6"}));
        // Settings 18 and 19 and then 14 to 16 follow field 17, so a stop there leaves them at the
        // example's values.
        QCOMPARE(param[17], 1000.0);  // after the stop nothing more is taken
        QCOMPARE(param[14], 8388607.0);
        QVERIFY(!result.programRead);
    } else {
        QCOMPARE(run.errors, (QStringList{"13@6", "6@6", "13@6"}));
        QCOMPARE(param[17], 27.0);
        QCOMPARE(param[13], 100.0);  // kept
        QCOMPARE(param[14], 24.0);
        QVERIFY(result.programRead);
        QCOMPARE(run.image.program[0][0], QStringLiteral("END"));
    }
}

void TestDataFileReader::programErrors() {
    ReadRun run;
    run.stopAnswers = {false, false, false, false, true};
    const DataFileReadResult result = run.read(xFile(
        {},
        {"64/ X/ END", "xx/ X/ END", "02/ X/ ABS/ abc/ 1/ 0/ 0/ 0/  Y/INC/ 5/ 1/ 0/ 0",
         "03/ X/ END/ / / / / /  Y/INC/ / 1/ 0/ 0", "", "04/ X/ END", "-1/ X/ END", "05/ X/ END"}));
    QCOMPARE(run.errors, (QStringList{"9@7", "13@8", "13@9", "13@10", "13@11"}));
    QVERIFY(result.stopped);
    QVERIFY(result.programRead);
    // The failing cell keeps its text, the rest of the line is read.
    QCOMPARE(run.image.program[2],
             (ProgramFileRow{"ABS", "abc", "1", "0", "0", "0", "INC", "5", "1", "0", "0"}));
    QCOMPARE(run.image.program[3][6], QStringLiteral("INC"));
    // Row 4 comes from the example image with no program in it, so an empty cell means the section
    // blanked it and its line was never read.
    QCOMPARE(run.image.program[4][0], QString());  // after the stop
    QCOMPARE(run.image.program[5][0], QString());
}

// The section blanks the whole program first and reads at most 64 lines; the
// file reader's own loop then skips the rest.
void TestDataFileReader::programSectionReplacesTheProgram() {
    QStringList program;
    // Thirty-two NOP lines, each followed by a "#" line, fill exactly 64 lines; the register
    // number is written without zero padding, 0, 2, 4 and so on.
    for (int reg = 0; reg < 64; reg += 2)
        program << QStringLiteral("%1/ X/ NOP/ / / / / /  Y/NOP/ / / / ").arg(reg) << "#";
    // The 65th line, beyond the section; if it were read, row 1 would hold END.
    program << "01/ X/ END";
    ReadRun run;
    // Row 1 is expected empty after the read, which shows that the section blanked the TIM row.
    run.image.program[1] = {"TIM", "1,500"};
    const DataFileReadResult result = run.read(xFile({}, program));
    QVERIFY(result.programRead);
    QCOMPARE(run.errors.size(), 32);  // the "#" lines
    for (int reg = 0; reg < 64; ++reg) {
        const ProgramFileRow expected =
            reg % 2 ? ProgramFileRow{}
                    : ProgramFileRow{"NOP", "", "", "", "", "", "NOP", "", "", "", ""};
        QCOMPARE(run.image.program[reg], expected);
    }
}

// CR LF, LF alone, CR alone, a last line without its end, and lines far
// longer than any the program writes all read as the same lines.
void TestDataFileReader::lineEndsAndLongLines() {
    const QByteArray wide(3000, ' ');
    const QByteArray bytes =
        "# KX4S2AU-V2.10 Data File   11-Dec-26  09:05\r\n#\n\r\n# PROGRAM\r"
        "01/ X/ TIM/ " +
        wide + "1,500/ / / / /  Y/ / / / / \r\n" + "# " + QByteArray(5000, 'x') + "\n" +
        "02/ X/ END/ / / / / /  Y/ / / / / ";
    ReadRun run;
    const DataFileReadResult result = run.read(bytes);
    QCOMPARE(result.header, DataFileHeaderCheck::Passed);
    QVERIFY(result.programRead);
    QCOMPARE(run.errors, QStringList{"13@6"});  // the comment, on line 6
    QCOMPARE(run.image.program[1][0], QStringLiteral("TIM"));
    // The 3000 blanks before the value are not part of the cell.
    QCOMPARE(run.image.program[1][1], QStringLiteral("1,500"));
    QCOMPARE(run.image.program[2][0], QStringLiteral("END"));
}

void TestDataFileReader::fieldSplitting_data() {
    QTest::addColumn<QString>("line");
    // Missing fields compare as 0 in the integer list and as empty text in the text list.
    QTest::addColumn<QList<int>>("ints");    // the first fields; the rest are 0
    QTest::addColumn<QStringList>("texts");  // the first fields; the rest are empty
    QTest::newRow("separators") << "1/ 2/ 3" << QList<int>{1, 2, 3} << QStringList{"1", "2", "3"};
    // Blanks around a field are dropped, text and empty fields read as 0, digit grouping is
    // accepted, and 2.5 and 3.5 round to 2 and 4.
    QTest::newRow("blanks and text")
        << " 7 /x/ / 1,000/ 2.5/ 3.5" << QList<int>{7, 0, 0, 1000, 2, 4}
        << QStringList{"7", "x", "", "1,000", "2.5", "3.5"};
    // A program line with its Y half: the text fields keep every field in place, the empty ones
    // too, and every integer field is 0.
    QTest::newRow("Y half") << "00/ X/ END/ / / / / /  Y/END/ / / / " << QList<int>{}
                            << QStringList{"00", "X", "END", "", "", "", "", "", "Y", "END"};
    QStringList twenty;
    for (int i = 0; i < 21; ++i) twenty << QString::number(i + 1);
    // Twenty-one fields are split into nineteen; fields 20 and 21 are dropped.
    QTest::newRow("cut at 19") << twenty.join('/')
                               << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                             11, 12, 13, 14, 15, 16, 17, 18, 19}
                               << twenty.mid(0, 19);
    QTest::newRow("empty") << "" << QList<int>{} << QStringList{};
}

void TestDataFileReader::fieldSplitting() {
    QFETCH(QString, line);
    QFETCH(QList<int>, ints);
    QFETCH(QStringList, texts);
    // Value-initialised, so every field left over after the copy is 0.
    IntFields expectedInts{};
    std::copy(ints.begin(), ints.end(), expectedInts.begin());
    TextFields expectedTexts;
    std::copy(texts.begin(), texts.end(), expectedTexts.begin());
    QCOMPARE(SplitIntFields(line), expectedInts);
    QCOMPARE(SplitTextFields(line), expectedTexts);
}

// A value line with fewer fields than its kind, or a header whose value line
// is missing, is reported at its line and none of its fields is taken.
void TestDataFileReader::cutLinesAreDamage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("error");
    const QString twoAxisParams = kDefaultParams;
    // A mode line needs eleven fields, and a blank eleventh field (the next row) does not count as
    // one.
    QTest::newRow("10 mode fields")
        << xFile({"# MODE", "1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1"}) << kTwoAxis << "62@6";
    QTest::newRow("mode line ending in a blank field")
        << xFile({"# MODE", "1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ "}) << kTwoAxis << "62@6";
    QTest::newRow("15 home-search fields")
        << xFile({"# HOME SEARCH", "1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1/ 1"}) << kTwoAxis
        << "62@6";
    QTest::newRow("18 parameters")
        << xFile({"# PARAMETER", twoAxisParams.left(twoAxisParams.lastIndexOf('/'))}) << kTwoAxis
        << "62@6";
    // With nothing after the header, the error is reported at the header's own line, 5.
    QTest::newRow("header without its line") << xFile({"# PARAMETER"}) << kTwoAxis << "62@5";
    // A 2-axis program line needs fourteen fields, an X and a Y half; this one has thirteen.
    QTest::newRow("2-axis program line of 13 fields")
        << xFile({}, {"00/ X/ END/ / / / / /  Y/ / / / "}) << kTwoAxis << "62@7";
    QTest::newRow("2-axis program line without its Y half")
        << xFile({}, {"00/ X/ END/ / / / / "}) << kTwoAxis << "62@7";
    QByteArray oneAxis = xFile({}, {"00/ X/ ABS/ 100/ 1/ 0"});
    // The header names the 1-axis model, so the header check passes and only the six-field line is
    // damage.
    oneAxis.replace("KX4S2AU", "KX4S1A");
    QTest::newRow("1-axis program line of 6 fields") << oneAxis << kOneAxis << "62@7";
}

void TestDataFileReader::cutLinesAreDamage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, model);
    QFETCH(QString, error);
    ReadRun run;
    run.image = exampleImage(model);
    const DataFileImage before = run.image;
    const DataFileReadResult result = run.read(bytes, model);
    // Exactly one error, at the expected line; nothing is taken from the damaged line and X is not
    // marked as held.
    QCOMPARE(run.errors, QStringList{error});
    QCOMPARE(run.image.axes, before.axes);
    QCOMPARE(result.sections.axes[0], AxisSections{});
    // Row 0 held ABS in the example, so an empty row shows the program was blanked while the
    // damaged line set nothing.
    if (result.programRead) QCOMPARE(run.image.program[0], ProgramFileRow{});
}

void TestDataFileReader::sectionsHeld_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DataFileSections>("sections");
    const AxisSections all{true, true, true};
    DataFileSections whole;
    whole.axes = {all, all};
    whole.program = true;
    QTest::newRow("whole file") << written(exampleImage(kTwoAxis)) << whole;
    DataFileSections xModes;
    xModes.axes[0].mode = true;
    QTest::newRow("modes of X") << xFile({"# MODE", kDefaultModes}) << xModes;
    DataFileSections xParamsAndProgram;
    xParamsAndProgram.axes[0].param = true;
    xParamsAndProgram.program = true;
    QTest::newRow("parameters of X and a program")
        << xFile({"# PARAMETER", kDefaultParams}, {"00/ X/ END/ / / / / /  Y/ / / / / "})
        << xParamsAndProgram;
    // A file with a valid header and nothing after it holds no section.
    QTest::newRow("header only") << fileBytes({"# KX4S2AU-V2.10 Data File   11-Dec-26  09:05"})
                                 << DataFileSections{};
    // "# X" is not an axis header, so the lines after it hold no section and give no error.
    QTest::newRow("junk after the header")
        << fileBytes({"# KX4S2AU-V2.10 Data File   11-Dec-26  09:05", "hello", "# X", "1/ 2"})
        << DataFileSections{};
}

void TestDataFileReader::sectionsHeld() {
    QFETCH(QByteArray, bytes);
    QFETCH(DataFileSections, sections);
    ReadRun run;
    const DataFileReadResult result = run.read(bytes);
    QCOMPARE(result.header, DataFileHeaderCheck::Passed);
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(result.sections, sections);
}

void TestDataFileReader::crOnlyReadsAsCrLf() {
    DataFileImage other = exampleImage(kTwoAxis);
    // Values that differ from the example image, so the Y parameters and program row 5 must really
    // be read from the CR-only file.
    other.axes[1].param[7] = 4000;
    other.program[5] = {"TIM", "1500", "", "", "", "", "END", "", "", "", ""};
    const QByteArray crLf = written(other);
    ReadRun withCrLf;
    ReadRun withCr;
    const DataFileReadResult a = withCrLf.read(crLf);
    // Each CR LF pair becomes a lone CR; the sections held and the whole image must match the CR
    // LF read.
    const DataFileReadResult b = withCr.read(QByteArray(crLf).replace("\r\n", "\r"));
    QCOMPARE(b.sections, a.sections);
    QVERIFY(withCr.image == withCrLf.image);
    QCOMPARE(withCr.image.axes[1].param[7], 4000.0);
}

// The reader says in which part a stop happened: only that part is half read.
void TestDataFileReader::stopNamesItsAxis_data() {
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("axis");
    // The X parameter line begins with "10/ 400/" and comes before the Y line, so the first match
    // breaks X's first parameter.
    QTest::newRow("X parameter") << "10/ 400/"
                                 << "1x/ 400/" << 0;
    QTest::newRow("program row") << "00/ X/ ABS/ 1000/"
                                 << "00/ X/ ABS/ 1x00/" << -1;
}

// A single true answer stops at the first error; stoppedAxis is 0 for X and -1 for the program.
void TestDataFileReader::stopNamesItsAxis() {
    QFETCH(QString, replace);
    QFETCH(QString, with);
    QFETCH(int, axis);
    ReadRun run;
    run.stopAnswers = {true};
    QByteArray bytes = written(exampleImage(kTwoAxis));
    // Only the first match is replaced.
    bytes.replace(bytes.indexOf(replace.toLatin1()), replace.size(), with.toLatin1());
    const DataFileReadResult result = run.read(bytes);
    QVERIFY(result.stopped);
    QCOMPARE(result.stoppedAxis, axis);
}

QTEST_GUILESS_MAIN(TestDataFileReader)
#include "tst_data_file_reader.moc"

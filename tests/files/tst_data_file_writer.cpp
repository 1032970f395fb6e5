// The data file writer: the exact bytes of both models' files.
#include <QBuffer>
#include <QtTest>

#include "DataFileExample.h"
#include "files/DataFileWriter.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Writes the image into an in-memory buffer and returns whatever bytes reached it. A failed write
// is only logged, so a comparison then fails on the content.
QByteArray written(const DataFileImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteDataFile(buffer, image, &error)) qWarning() << error;
    return buffer.data();
}

// The file ends with CRLF, so the split list always ends with an empty string. programLines counts
// on it: a file that writes no program row leaves just "" after "# PROGRAM".
QStringList writtenLines(const DataFileImage& image) {
    return QString::fromLatin1(written(image)).split(QStringLiteral("\r\n"));
}

// Accepts a set number of bytes, then fails as a full disk does.
class FailingDevice : public QIODevice {
public:
    // Opens itself write-only, so the test can hand it to WriteDataFile at once.
    explicit FailingDevice(qint64 capacity) : capacity_(capacity) { open(WriteOnly); }
    // Bytes accepted so far. The size never exceeds capacity_, so a test can check exactly where
    // writing stopped.
    QByteArray received;

protected:
    // The device is only written to, so any read fails.
    qint64 readData(char*, qint64) override { return -1; }
    // Accepts a partial write and then refuses. With capacity 100, received 90 and a 30-byte
    // write, room is 10: the error string is set, 10 bytes are kept and 10 is returned. The next
    // call finds room 0 and returns -1. The error string is set before the failing call, so the
    // writer can read it from the device.
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = capacity_ - received.size();
        if (room < size) setErrorString(QStringLiteral("No space left on device"));
        if (room <= 0) return -1;
        received.append(data, qMin(room, size));
        return qMin(room, size);
    }

private:
    qint64 capacity_;
};

// The six lines each axis section of the example image is expected to produce. The MODE line has
// 11 fields, HOME SEARCH 16 and PARAMETER 19. parameterForms checks that count of 19 again. Both
// literals of the last entry join into one line.
const QStringList kDefaultAxisLines = {
    "# MODE",
    "0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0",
    "# HOME SEARCH",
    "0/ 0/ 0/ 0/ 1/ 0/ 1/ 0/ 0/ 0/ 0/ 1/ 0/ 0/ 0/ 0",
    "# PARAMETER",
    "10/ 400/ 400/ 50/ 10/ 100/ 1000/ 8000/ 10/ 100/ 1000/ 20/ 1000/ 100/ 8388607/ -8388608/ 100/ "
    "1000/ 1000",
};

}  // namespace

class TestDataFileWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesTheFileOfEachModel_data();
    void writesTheFileOfEachModel();
    void parameterForms_data();
    void parameterForms();
    void homeSearchLineListsTheSignalLevelsFirst();
    void programLines_data();
    void programLines();
    void reportsAFailedWrite();
};

// Month names must stay English under any locale.
void TestDataFileWriter::initTestCase() {
    // Changes the default locale for the whole test run, so every later test also writes under
    // German.
    QLocale::setDefault(QLocale(QLocale::German));
}

// Builds each whole file line by line and compares it byte for byte, separators and double spaces
// included. Both models write two axis sections. Only the program lines differ: the 2-axis line
// has six X fields and five Y fields after the row number, and the 1-axis line has five X fields.
void TestDataFileWriter::writesTheFileOfEachModel_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("expected");
    const QStringList head = {"#", "# Contorl Parameter", "", "# X axis"};
    const QStringList between = {"", "# Y axis"};
    const QStringList programHead = {"", "# PROGRAM"};
    QTest::newRow("2-axis") << "KX4S2AU"
                            << fileBytes(QStringList{"# KX4S2AU-V2.10 Data File   11-Dec-26  09:05"}
                                         << head << kDefaultAxisLines << between
                                         << kDefaultAxisLines << programHead
                                         << "00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/INC/ -500/ 2/ 0/ 0"
                                         << "01/ X/ END/ / / / / /  Y/END/ / / / ");
    QTest::newRow("1-axis") << "KX4S1A"
                            << fileBytes(QStringList{"# KX4S1A-V2.10 Data File   11-Dec-26  09:05"}
                                         << head << kDefaultAxisLines << between
                                         << kDefaultAxisLines << programHead
                                         << "00/ X/ ABS/ 1000/ 1/ 0/ 0"
                                         << "01/ X/ END/ / / / ");
}

void TestDataFileWriter::writesTheFileOfEachModel() {
    QFETCH(QString, model);
    QFETCH(QByteArray, expected);
    QCOMPARE(written(exampleImage(model)), expected);
}

// The number is 1-based. Rows for parameters 1, 8 and 9 expect a whole number rounded half to even
// (2.5 gives 2, 3.5 gives 4), and 70000 is written as it stands. Rows for parameters 14 to 16
// expect the shortest decimal with no exponent: 0.00001 stays as it is, not 1e-05. Negative zero
// loses its sign.
void TestDataFileWriter::parameterForms_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("whole, fraction dropped") << 8 << 8000.4 << "8000";
    QTest::newRow("whole, half to even down") << 1 << 2.5 << "2";
    QTest::newRow("whole, half to even up") << 1 << 3.5 << "4";
    QTest::newRow("whole, beyond the range") << 9 << 70000.0 << "70000";
    QTest::newRow("position, fraction") << 14 << 12.5 << "12.5";
    QTest::newRow("position, shortest") << 15 << 0.1 << "0.1";
    QTest::newRow("position, small") << 15 << 0.00001 << "0.00001";
    QTest::newRow("position, large") << 16 << -8388608000.0 << "-8388608000";
    QTest::newRow("position, negative zero") << 14 << -0.0 << "0";
}

void TestDataFileWriter::parameterForms() {
    QFETCH(int, number);
    QFETCH(double, value);
    QFETCH(QString, field);
    DataFileImage image = exampleImage(QStringLiteral("KX4S2AU"));
    // axes[1] is the Y axis, so the value lands on the last PARAMETER line.
    image.axes[1].param[number - 1] = value;
    const QStringList fields = writtenLines(image).at(18).split(QStringLiteral("/ "));
    // Checking the field count catches a value whose text would add or drop a separator.
    QCOMPARE(fields.size(), 19);
    QCOMPARE(fields.at(number - 1), field);
}

void TestDataFileWriter::homeSearchLineListsTheSignalLevelsFirst() {
    DataFileImage image = exampleImage(QStringLiteral("KX4S2AU"));
    // Fills X's home values with 0 to 7 twice, so each output field shows which index it came
    // from.
    for (int i = 0; i < 16; ++i) image.axes[0].home[i] = i % 8;
    QCOMPARE(writtenLines(image).at(8),
             QStringLiteral("5/ 6/ 7/ 0/ 1/ 2/ 3/ 4/ 5/ 6/ 7/ 0/ 1/ 2/ 3/ 4"));
}

// Cells are taken as the table shows them. Grouped "1,500" is written as 1500, and "-12.500" as
// -12.5. Text is trimmed. An empty X half is still written when the Y half has content, and a row
// of blanks writes no line. The 1-axis model writes five X cells and ignores the sixth and the Y
// half. The row number is written as two digits, "05".
void TestDataFileWriter::programLines_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("cells");  // row 5, columns 1 to 11
    QTest::addColumn<QString>("line");       // empty: no line
    QTest::newRow("grouped numbers plain")
        << "KX4S2AU" << QStringList{"TIM", "1,500", "", "", "", "", "ABS", "-12.500", "4", "3", "1"}
        << "05/ X/ TIM/ 1500/ / / / /  Y/ABS/ -12.5/ 4/ 3/ 1";
    QTest::newRow("texts trimmed")
        << "KX4S2AU" << QStringList{" IJP ", " 2-17 ", "", "", "", "", "", "", "", "", ""}
        << "05/ X/ IJP/ 2-17/ / / / /  Y// / / / ";
    QTest::newRow("Y half alone") << "KX4S2AU"
                                  << QStringList{"", "", "", "", "", "", "END", "", "", "", ""}
                                  << "05/ X/ / / / / / /  Y/END/ / / / ";
    QTest::newRow("blanks only") << "KX4S2AU"
                                 << QStringList{" ", "", "", "", "", "", "", "  ", "", "", ""}
                                 << "";
    QTest::newRow("1-axis: Both and Y ignored")
        << "KX4S1AU" << QStringList{"", "", "", "", "", "1", "END", "", "", "", ""} << "";
    QTest::newRow("1-axis: five cells")
        << "KX4S1AU" << QStringList{"INC", "0.250", "2", "1", "0", "1", "END", "", "", "", ""}
        << "05/ X/ INC/ 0.25/ 2/ 1/ 0";
}

void TestDataFileWriter::programLines() {
    QFETCH(QString, model);
    QFETCH(QStringList, cells);
    QFETCH(QString, line);
    DataFileImage image = exampleImage(model);
    // Clears every row, so row 5 is the only one that can produce a program line.
    image.program = {};
    for (int c = 0; c < 11; ++c) image.program[5][c] = cells.at(c);
    const QStringList lines = writtenLines(image);
    // Confirms the axis sections kept their length before the program lines are read from position
    // 21.
    QCOMPARE(lines.at(20), QStringLiteral("# PROGRAM"));
    // The trailing "" is the empty piece after the file's final CRLF.
    const QStringList expected = line.isEmpty() ? QStringList{""} : QStringList{line, ""};
    QCOMPARE(lines.mid(21), expected);
}

void TestDataFileWriter::reportsAFailedWrite() {
    // Capacity 100 is far below the size of the example file, so the writer must meet the refusal
    // partway through.
    FailingDevice device(100);
    QString error;
    QVERIFY(!WriteDataFile(device, exampleImage(QStringLiteral("KX4S2AU")), &error));
    // The writer reports the device's own error string.
    QCOMPARE(error, QStringLiteral("No space left on device"));
    // All 100 bytes were taken, so writing went on until the device refused rather than stopping
    // early.
    QCOMPARE(device.received.size(), 100);
}

// The writer needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDataFileWriter)
#include "tst_data_file_writer.moc"

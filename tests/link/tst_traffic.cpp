// The traffic record: how the wire's bytes become recorded lines (and which
// of them the link dropped), the ring the monitor shows, its batches, the
// poll filter, the saved text and the trace file.

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "link/traffic/TraceWriter.h"
#include "link/traffic/TrafficModel.h"
#include "link/traffic/TrafficPollFilter.h"
#include "link/traffic/TrafficTap.h"

using namespace kx4;

namespace {

// First line of every saved list and of each trace file after the trace's own heading line.
const QString kHeader =
    "# ms since the link opened, > sent or < received, baud rate, why dropped, text";

// The baud rate is fixed at 9600, which is why every expected saved row shows 9600.
TrafficLine makeLine(qint64 ms, TrafficDirection direction, const QByteArray& bytes,
                     TrafficMark mark = TrafficMark::None) {
    TrafficLine line;
    line.msSinceOpen = ms;
    line.direction = direction;
    line.baudRate = 9600;
    line.bytes = bytes;
    line.mark = mark;
    return line;
}

TrafficLine sent(qint64 ms, const QByteArray& bytes) {
    return makeLine(ms, TrafficDirection::Sent, bytes);
}

TrafficLine heard(qint64 ms, const QByteArray& bytes, TrafficMark mark = TrafficMark::None) {
    return makeLine(ms, TrafficDirection::Received, bytes, mark);
}

// "ms dir rate mark text", mark "-" when none.
QString describe(const TrafficLine& line) {
    const QString mark = TrafficMarkName(line.mark);
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(line.msSinceOpen)
        .arg(line.direction == TrafficDirection::Sent ? ">" : "<")
        .arg(line.baudRate)
        .arg(mark.isEmpty() ? QStringLiteral("-") : mark)
        .arg(VisibleText(line.bytes));
}

// Saves into an in-memory buffer and returns a marker line on failure, so a failed save shows up
// as a mismatch. Splitting text that ends in a newline leaves a trailing empty entry, which the
// expected lists include.
QStringList savedText(const TrafficModel& model, bool withPolls) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!model.save(buffer, withPolls)) return {QStringLiteral("<save failed>")};
    return QString::fromUtf8(buffer.data()).split('\n');
}

}  // namespace

class TestTraffic : public QObject {
    Q_OBJECT
private slots:
    void tapRecords_data();
    void tapRecords();
    void runawayLineIsBounded();
    void ringKeepsTheLastLines();
    void pausedLinesAreBoundedToo();
    void rowsArriveInBatches();
    void batchesStayApart();
    void pauseAndClear();
    void aListNobodyShowsWaitsWithoutATimer();
    void pollFilter_data();
    void pollFilter();
    void filterHidesPollRows();
    void saveFormat();
    void traceMatchesSavedList();
    void traceFileThatCannotBeWritten();
};

void TestTraffic::tapRecords_data() {
    // Steps: "t N" clock at N ms, "open RATE", "close", "> LINE" sent,
    // "< BYTES" received (no CR added), "cut" the begun line dropped.
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QStringList>("expected");
    // reply49 is "POS " plus 45 zeros, 49 characters, and reply50 is one longer; the length limit
    // falls between the two.
    const QByteArray reply49 = "POS " + QByteArray(45, '0');
    const QByteArray reply50 = "POS " + QByteArray(46, '0');

    // Times are counted from the open: the open at 100 makes the send at 105 read 5 and the reply
    // at 117 read 17.
    QTest::newRow("reply to its request")
        << QList<QByteArray>{"t 100",   "open 9600", "t 105",
                             "> POS\r", "t 117",     "< POS 000003E8,FFFFFF9C\r"}
        << QStringList{"5 > 9600 - POS", "17 < 9600 - POS 000003E8,FFFFFF9C"};
    // Pieces are joined until the carriage return, giving one received line.
    QTest::newRow("reply in pieces is one line")
        << QList<QByteArray>{"open 9600", "> ERD X", "< ERD ", "< X0", "< 000\r"}
        << QStringList{"0 > 9600 - ERD X", "0 < 9600 - ERD X0000"};
    QTest::newRow("49 characters pass, 50 are overlong")
        << QList<QByteArray>{"open 9600", "> POS", "< " + reply49 + "\r", "> POS",
                             "< " + reply50 + "\r"}
        << QStringList{"0 > 9600 - POS", "0 < 9600 - " + reply49, "0 > 9600 - POS",
                       "0 < 9600 overlong " + reply50};
    // The leading line feed is shown as <LF> but not counted, so reply49 still passes the length
    // check.
    QTest::newRow("line feeds do not count towards the length")
        << QList<QByteArray>{"open 9600", "> POS", "< \n" + reply49 + "\r"}
        << QStringList{"0 > 9600 - POS", "0 < 9600 - <LF>" + reply49};
    // The cut-off line takes the time of the cut, 100, not the time its bytes arrived, 0.
    QTest::newRow("cut off line keeps its text")
        << QList<QByteArray>{"open 38400",
                             "> POS",
                             "< POS 0000",
                             "t 100",
                             "cut",
                             "> SPD",
                             "< SPD 00000000,00000000\r"}
        << QStringList{"0 > 38400 - POS", "100 < 38400 cut off POS 0000", "100 > 38400 - SPD",
                       "100 < 38400 - SPD 00000000,00000000"};
    // A line already marked overlong keeps that mark when cut and is recorded only once.
    QTest::newRow("overlong and then cut off stays overlong")
        << QList<QByteArray>{"open 9600", "> POS", "< " + reply50, "cut"}
        << QStringList{"0 > 9600 - POS", "0 < 9600 overlong " + reply50};
    // "POS 1" answers the POS request. "\nSPD 2" then finds no open request because POS was
    // already answered. The trailing "ER" stays begun until the cut.
    QTest::newRow("replies and a begun line in one delivery")
        << QList<QByteArray>{"open 9600", "> POS", "< POS 1\r\nSPD 2\rER", "cut"}
        << QStringList{"0 > 9600 - POS", "0 < 9600 - POS 1", "0 < 9600 no request <LF>SPD 2",
                       "0 < 9600 cut off ER"};
    // A delivery of only a line feed begins no line, so the cut records nothing.
    QTest::newRow("line feeds alone are no line")
        << QList<QByteArray>{"open 9600", "> POS", "< \n", "cut"} << QStringList{"0 > 9600 - POS"};
    QTest::newRow("nothing asked") << QList<QByteArray>{"open 9600", "< INR X08FF, 3F3F\r"}
                                   << QStringList{"0 < 9600 no request INR X08FF, 3F3F"};
    // With POS and SPD both sent, only the newest request waits for an answer: the POS reply is
    // marked no request and the SPD reply matches.
    QTest::newRow("late reply after the next command")
        << QList<QByteArray>{"open 9600", "> POS", "> SPD", "< POS 00000000,00000000\r",
                             "< SPD 00000000,00000000\r"}
        << QStringList{"0 > 9600 - POS", "0 > 9600 - SPD",
                       "0 < 9600 no request POS 00000000,00000000",
                       "0 < 9600 - SPD 00000000,00000000"};
    // A second identical reply to a request already answered is marked late, not no request.
    QTest::newRow("second reply to one request is late")
        << QList<QByteArray>{"open 9600", "> IXR X7F", "< IXR X7F,000003E8\r",
                             "< IXR X7F,000003E8\r"}
        << QStringList{"0 > 9600 - IXR X7F", "0 < 9600 - IXR X7F,000003E8",
                       "0 < 9600 late IXR X7F,000003E8"};
    // Once IXR X73 is sent, a repeated answer for X72, the request answered before it, is marked
    // late, and the X73 reply still matches its own request.
    QTest::newRow("reply to the register before is late")
        << QList<QByteArray>{"open 9600",           "> IXR X72",
                             "> IXR X72",           "< IXR X72,00002000\r",
                             "> IXR X73",           "< IXR X72,00002000\r",
                             "< IXR X73,0000000A\r"}
        << QStringList{"0 > 9600 - IXR X72",
                       "0 > 9600 - IXR X72",
                       "0 < 9600 - IXR X72,00002000",
                       "0 > 9600 - IXR X73",
                       "0 < 9600 late IXR X72,00002000",
                       "0 < 9600 - IXR X73,0000000A"};
    // A reply must name the same axis as the request: YE6 does not answer XE6, while the XE6 reply
    // that follows does.
    QTest::newRow("write reply of another axis is no answer")
        << QList<QByteArray>{"open 9600", "> IHS XE6,0014", "< IHS YE6,0014\r", "< IHS XE6,0014\r"}
        << QStringList{"0 > 9600 - IHS XE6,0014", "0 < 9600 no request IHS YE6,0014",
                       "0 < 9600 - IHS XE6,0014"};
    QTest::newRow("a command that gets no reply")
        << QList<QByteArray>{"open 9600", "> SPD 100,0\r", "< SPD 00000100,00000000\r"}
        << QStringList{"0 > 9600 - SPD 100,0", "0 < 9600 no request SPD 00000100,00000000"};
    QTest::newRow("control characters shown")
        << QList<QByteArray>{"open 9600", "> VER", "< VER\x1b\x01\x7f\xe9\t\r"}
        << QStringList{"0 > 9600 - VER", "0 < 9600 - VER<ESC><SOH><DEL><xE9><HT>"};
    // The open at 100 starts the clock, so VER at 150 reads 50. Reopening at 200 at 19200 with no
    // close keeps that start, giving 220 - 100 = 120. After the close, the open at 300 restarts
    // the clock, giving 310 - 300 = 10.
    QTest::newRow("a probe's reopening keeps the clock, a new link restarts it")
        << QList<QByteArray>{"t 100",      "open 9600",  "t 150", "> VER", "t 200",
                             "open 19200", "t 220",      "> VER", "t 250", "close",
                             "t 300",      "open 19200", "t 310", "> VER"}
        << QStringList{"50 > 9600 - VER", "120 > 19200 - VER", "10 > 19200 - VER"};
    // The close records the begun line as cut off, and after the reopen the old request no longer
    // counts, so 03E8 has no request.
    QTest::newRow("closing drops a begun line")
        << QList<QByteArray>{"open 9600", "> POS", "< POS 00", "close", "open 9600", "< 03E8\r"}
        << QStringList{"0 > 9600 - POS", "0 < 9600 cut off POS 00", "0 < 9600 no request 03E8"};
}

// The clock lambda reads now by reference, so each "t" step moves the time the tap sees. Each step
// calls one tap method, and an unknown step fails the test with that step's text.
void TestTraffic::tapRecords() {
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QStringList, expected);
    qint64 now = 0;
    TrafficTap tap([&now] { return now; });
    QStringList recorded;
    connect(&tap, &TrafficTap::recorded, this,
            [&](const TrafficLine& line) { recorded << describe(line); });
    for (const QByteArray& step : steps) {
        if (step.startsWith("t "))
            now = step.mid(2).toLongLong();
        else if (step.startsWith("open "))
            tap.portOpened(step.mid(5).toInt());
        else if (step == "close")
            tap.linkClosed();
        else if (step.startsWith("> "))
            tap.sent(step.mid(2));
        else if (step.startsWith("< "))
            tap.received(step.mid(2));
        else if (step == "cut")
            tap.partialDropped();
        else
            QFAIL(step.constData());
    }
    QCOMPARE(recorded, expected);
}

// 100 deliveries of 1000 bytes with no carriage return give one line only at the final CR; it is
// marked overlong and its bytes are capped at 1024.
void TestTraffic::runawayLineIsBounded() {
    TrafficTap tap([] { return 0; });
    QList<TrafficLine> recorded;
    connect(&tap, &TrafficTap::recorded, this, [&](const TrafficLine& l) { recorded << l; });
    tap.portOpened(115200);
    for (int i = 0; i < 100; ++i) tap.received(QByteArray(1000, '~'));
    tap.received("\r");
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded[0].mark, TrafficMark::Overlong);
    QCOMPARE(recorded[0].bytes, QByteArray(1024, '~'));
}

// The ring holds 20000 rows: after 20500 appends the 500 oldest go, so row 0 is ms 500 and the
// last row is ms 20499.
void TestTraffic::ringKeepsTheLastLines() {
    TrafficModel model;
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (int i = 0; i < 15000; ++i) model.append(sent(i, "POS"));
    model.flush();
    QCOMPARE(model.rowCount(), 15000);
    QCOMPARE(removed.count(), 0);

    for (int i = 15000; i < 20500; ++i) model.append(sent(i, "POS"));
    model.flush();
    QCOMPARE(model.rowCount(), 20000);
    QCOMPARE(model.line(0).msSinceOpen, 500);
    QCOMPARE(model.line(19999).msSinceOpen, 20499);
    // The oldest rows leave in one removal.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][1].toInt(), 0);
    QCOMPARE(removed[0][2].toInt(), 499);
}

// While paused, waiting lines are capped at 20000 as well. Of the 25001 lines in total (the shown
// VER plus ms 1 to 25000), only the last 20000 remain after resuming, so row 0 is ms 5001 and VER
// is gone.
void TestTraffic::pausedLinesAreBoundedToo() {
    TrafficModel model;
    model.append(sent(0, "VER"));
    model.flush();
    model.setPaused(true);
    for (int i = 1; i <= 25000; ++i) model.append(sent(i, "POS"));
    model.flush();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.waitingLines(), 20000);
    model.setPaused(false);
    model.flush();
    QCOMPARE(model.rowCount(), 20000);
    QCOMPARE(model.line(0).msSinceOpen, 5001);
}

// Appends only queue lines; one timer batch then inserts rows 0 to 999 in a single signal, and
// with nothing new no second batch follows.
void TestTraffic::rowsArriveInBatches() {
    TrafficModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 1000; ++i) model.append(sent(i, "POS"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 0);
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 1000);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 999);
    QTest::qWait(2 * TrafficModel::kBatchMs);
    QCOMPARE(inserted.count(), 1);
}

// Lines arrive every 5 ms for 600 ms. The test needs at least two batches, fewer batches than a
// quarter of the lines fed, and every gap between batches at least kBatchMs.
void TestTraffic::batchesStayApart() {
    TrafficModel model;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> batchTimes;
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&] { batchTimes << clock.elapsed(); });
    QTimer feeder;
    feeder.setInterval(5);
    int fed = 0;
    connect(&feeder, &QTimer::timeout, this, [&] { model.append(sent(fed++, "POS")); });
    feeder.start();
    QTest::qWait(600);
    feeder.stop();
    QTRY_COMPARE(model.rowCount(), fed);
    QVERIFY2(batchTimes.size() >= 2, "expected several batches");
    QVERIFY2(batchTimes.size() < fed / 4, "rows were not batched");
    for (int i = 1; i < batchTimes.size(); ++i)
        QVERIFY2(batchTimes[i] - batchTimes[i - 1] >= TrafficModel::kBatchMs,
                 qPrintable(
                     QStringLiteral("batches %1 ms apart").arg(batchTimes[i] - batchTimes[i - 1])));
}

// A paused model holds the line past the batch time and delivers it after resuming.
void TestTraffic::pauseAndClear() {
    TrafficModel model;
    model.setPaused(true);
    model.append(sent(1, "VER"));
    QTest::qWait(2 * TrafficModel::kBatchMs);
    QCOMPARE(model.rowCount(), 0);
    model.setPaused(false);
    QTRY_COMPARE(model.rowCount(), 1);

    model.append(sent(2, "POS"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // clear empties both the rows and the waiting lines, so the POS appended just before never
    // arrives, even after the batch time.
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.waitingLines(), 0);
    QTest::qWait(2 * TrafficModel::kBatchMs);
    QCOMPARE(model.rowCount(), 0);
}

// While no window shows the list, lines wait in the ring and no batch timer
// wakes the program; a window that shows it gets them at once, in one batch.
void TestTraffic::aListNobodyShowsWaitsWithoutATimer() {
    TrafficModel model;
    model.setShown(false);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 3; ++i) model.append(sent(i, "POS"));
    QVERIFY(!model.batchDue());
    QTest::qWait(2 * TrafficModel::kBatchMs);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.waitingLines(), 3);

    model.setShown(true);
    // Showing the list inserts the waiting lines at once, without waiting for a timer, as one
    // batch.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    model.append(sent(3, "SPD"));
    QVERIFY(model.batchDue());

    // Hidden with a batch due: the batch waits for the next showing.
    model.setShown(false);
    QVERIFY(!model.batchDue());
    QTest::qWait(2 * TrafficModel::kBatchMs);
    QCOMPARE(model.rowCount(), 3);

    // Shown while paused: the lines keep waiting for the resume.
    model.setPaused(true);
    model.setShown(true);
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.batchDue());
    model.setPaused(false);
    QTRY_COMPARE(model.rowCount(), 4);
    QCOMPARE(model.line(3).bytes, QByteArray("SPD"));
}

// A sent line counts as a poll only as a bare status query, so SPD with arguments does not, while
// the received SPD reply does; VER, IXR, JOG and IXS are not polls in either direction.
void TestTraffic::pollFilter_data() {
    QTest::addColumn<bool>("isSent");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isPoll");
    QTest::newRow("> POS") << true << QByteArray("POS") << true;
    QTest::newRow("> SPD") << true << QByteArray("SPD") << true;
    QTest::newRow("> IDC X") << true << QByteArray("IDC X") << true;
    QTest::newRow("> INR Y") << true << QByteArray("INR Y") << true;
    QTest::newRow("> ERD X") << true << QByteArray("ERD X") << true;
    QTest::newRow("> SPD sets a speed") << true << QByteArray("SPD 100,0") << false;
    QTest::newRow("> VER") << true << QByteArray("VER") << false;
    QTest::newRow("> IXR") << true << QByteArray("IXR X7F") << false;
    QTest::newRow("> JOG X") << true << QByteArray("JOG X") << false;
    QTest::newRow("< POS") << false << QByteArray("POS 000003E8,FFFFFF9C") << true;
    QTest::newRow("< SPD") << false << QByteArray("SPD 00000100,00000000") << true;
    QTest::newRow("< IDC") << false << QByteArray("IDC X07") << true;
    QTest::newRow("< INR") << false << QByteArray("INR X08FF, 3F3F") << true;
    QTest::newRow("< ERD") << false << QByteArray("ERD X408C") << true;
    QTest::newRow("< VER") << false << QByteArray("VER KX4S2AU V1.04 AX:2,1") << false;
    QTest::newRow("< IXS") << false << QByteArray("IXS X7A,00000005") << false;
}

void TestTraffic::pollFilter() {
    QFETCH(bool, isSent);
    QFETCH(QByteArray, text);
    QFETCH(bool, isPoll);
    QCOMPARE(IsStatusPoll(isSent ? sent(0, text) : heard(0, text)), isPoll);
}

// Of the six lines, the four POS and INR lines are polls, leaving PIC and STO X, with STO X in row
// 1. Later lines are filtered as they arrive: ERD X is hidden and RST shows, giving 3, then 8 once
// nothing is hidden.
void TestTraffic::filterHidesPollRows() {
    TrafficModel model;
    TrafficPollFilter filter(model);
    for (const TrafficLine& line :
         {sent(0, "POS"), heard(5, "POS 00000000,00000000"), sent(10, "PIC 1000,0"),
          sent(20, "INR X"), heard(25, "INR X08FF, 3F3F"), sent(30, "STO X")})
        model.append(line);
    model.flush();
    QCOMPARE(filter.rowCount(), 6);
    filter.setHidePolls(true);
    QCOMPARE(filter.rowCount(), 2);
    QCOMPARE(filter.index(1, TrafficModel::TextColumn).data().toString(), QString("STO X"));
    // Rows arriving later are filtered as they come.
    model.append(sent(40, "ERD X"));
    model.append(sent(41, "RST"));
    model.flush();
    QCOMPARE(filter.rowCount(), 3);
    filter.setHidePolls(false);
    QCOMPARE(filter.rowCount(), 8);
}

// Rows put ms right-aligned in 8 columns, with longer numbers widening the row, then the direction
// and the rate in 6 columns. The mark follows, padded to 10 characters and left blank when there
// is none, then the text with control bytes named. Saving without polls drops the POS lines and
// the INR reply but keeps the overlong row.
void TestTraffic::saveFormat() {
    TrafficModel model;
    model.append(sent(5, "VER"));
    model.append(heard(17, "VER KX4S2AU V1.04 AX:2,1"));
    model.append(sent(1020, "POS"));
    model.append(heard(1120, "POS 0000\x01", TrafficMark::CutOff));
    model.append(heard(123456789, QByteArray(50, '#'), TrafficMark::Overlong));
    model.append(heard(123456790, "INR X08FF, 3F3F", TrafficMark::Unrequested));
    model.flush();

    QCOMPARE(savedText(model, true),
             (QStringList{kHeader, "       5 >   9600            VER",
                          "      17 <   9600            VER KX4S2AU V1.04 AX:2,1",
                          "    1020 >   9600            POS",
                          "    1120 <   9600 cut off    POS 0000<SOH>",
                          "123456789 <   9600 overlong   " + QString(50, '#'),
                          "123456790 <   9600 no request INR X08FF, 3F3F", ""}));
    QCOMPARE(savedText(model, false),
             (QStringList{kHeader, "       5 >   9600            VER",
                          "      17 <   9600            VER KX4S2AU V1.04 AX:2,1",
                          "123456789 <   9600 overlong   " + QString(50, '#'), ""}));
}

// The tap feeds the model and the writer from the same signal, so the trace after its own heading
// must equal the saved list with polls. That makes six entries: the heading, kHeader, the two VER
// lines, the cut line and a trailing empty entry.
void TestTraffic::traceMatchesSavedList() {
    QTemporaryDir dir;
    const QString path = dir.filePath("trace.txt");
    qint64 now = 0;
    TrafficTap tap([&now] { return now; });
    TrafficModel model;
    TraceWriter trace;
    QString error;
    QVERIFY(trace.open(path, &error));
    connect(&tap, &TrafficTap::recorded, &model, &TrafficModel::append);
    connect(&tap, &TrafficTap::recorded, &trace, &TraceWriter::write);

    tap.portOpened(9600);
    now = 3;
    tap.sent("VER\r");
    now = 40;
    tap.received("VER KX4S2AU V1.04 AX:2,1\rPOS 00");
    now = 140;
    tap.partialDropped();

    // Flushed per line: readable while the writer is still open.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList traced = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY2(traced[0].startsWith("# kx4host "), qPrintable(traced[0]));
    QVERIFY(traced[0].contains(" trace, started "));
    model.flush();
    QCOMPARE(traced.mid(1), savedText(model, true));
    QCOMPARE(traced.size(), 6);
    // The begun "POS 00" arrived at 40 but is stamped 140, the time of the cut.
    QCOMPARE(traced[4], QString("     140 <   9600 cut off    POS 00"));
}

// A path inside a directory that does not exist makes open fail, with an error that begins with
// the path and ": ", and leaves the writer closed.
void TestTraffic::traceFileThatCannotBeWritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/trace.txt");
    TraceWriter trace;
    QString error;
    QVERIFY(!trace.open(path, &error));
    QVERIFY2(error.startsWith(path + ": "), qPrintable(error));
    QVERIFY(!trace.isOpen());
    trace.write(sent(0, "VER"));  // harmless
}

QTEST_GUILESS_MAIN(TestTraffic)
#include "tst_traffic.moc"

/*
 * Drives the Host's serial link against a FakeSerialPort and checks its results: the VER probe and
 * its fallback over baud rates, the messages a failed connect returns, how port numbers map to
 * devices, line assembly and the cut-off of unfinished lines, the traffic record, the driver's
 * line-error counters and the poll timings chosen for each rate. Each test builds a Rig, which
 * joins the fake port, a recording prompter and a parameter store into one Host. The Rig also
 * keeps every reply line the link hands up before passing it to the dispatcher. Tests read their
 * results back through host.state, host.display, host.poller and host.settings.
 */
#include <QtTest>

#include "FakeSerialPort.h"
#include "PollCycles.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "base/Messages.h"
#include "link/Host.h"
#include "link/LineErrors.h"
#include "link/PortMap.h"
#include "parameters/ParameterStore.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

const QString kVer2Axis = "VER KX4S2AU-V1.00    2 1";  // axis digit at column 22

// Keeps only the text of each message, in order, so a message list can be compared with a plain
// string list.
QStringList texts(const QList<LinkMessage>& messages) {
    QStringList out;
    for (const LinkMessage& message : messages) out << message.text;
    return out;
}

// A controller that answers VER at one rate.
struct Rig {
    FakeSerialPort port;
    RecordingPrompter prompter;
    ParameterStore parameters;
    // Host takes references to the three members above, so they must be declared before it:
    // members are initialised in declaration order.
    Host host{port, prompter, parameters};
    // Every line the link delivers, in arrival order, filled by the handler installed in the
    // constructor.
    QStringList replies;

    explicit Rig(int controllerRate = 9600) {
        // Sets the rate at which the fake controller answers; the fallback test relies on probes
        // at other rates going unanswered.
        port.setControllerRate(controllerRate);
        // Only VER gets an answer. Every other line written is met with silence, so polls and
        // commands here go unanswered unless a test installs its own responder.
        port.setResponder([](const QString& line) {
            return line == "VER" ? QStringList{kVer2Axis} : QStringList{};
        });
        // Records the raw line before dispatching it, so tests can see exactly what arrived even
        // when parsing it changes state.
        host.link.setReplyHandler([this](const QString& line) {
            replies << line;
            host.dispatcher.ParseReply(line);
        });
    }
};

}  // namespace

class TestLink : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function, so each test starts from fresh settings and no
    // saved port or rate leaks between tests.
    void init() { kx4test::isolateSettings(); }

    void probeFallsBackOverTheRates() {
        Rig rig(38400);
        rig.host.link.setPortName("COM1");
        rig.host.link.setBaudRate("19200");
        QVERIFY(rig.host.link.ConnectController().connected);
        // Three tries at the saved rate, three at 9600, then 38400 answers.
        QCOMPARE(rig.port.openedRates, (QList<int>{19200, 19200, 19200, 9600, 9600, 9600, 38400}));
        // One VER per open: seven opens give seven probes.
        QCOMPARE(rig.port.written.count("VER"), 7);
        QVERIFY(rig.host.state.Connected());
        QVERIFY(rig.host.display.onLineShown());
        QCOMPARE(rig.host.state.BaudRate(), QString("38400"));
        // 38400 gives a 30 ms poll interval and a 25 ms command wait, the same as the 38400 row of
        // rateTable.
        QCOMPARE(rig.host.poller.PollInterval(), 30);
        QCOMPARE(rig.host.poller.CommandWait(), 25);
        // The rate that answered is saved, not the 19200 first asked for, together with the port
        // name.
        QCOMPARE(rig.host.settings.value("Section1", "BPS"), QString("38400"));
        QCOMPARE(rig.host.settings.value("Section1", "PORT"), QString("COM1"));
        // A successful connect puts up no prompt box.
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void probeAtTheSavedRateAnswersAtOnce() {
        Rig rig(9600);
        rig.host.link.setPortName("COM3");
        rig.host.link.setBaudRate("9600");
        QVERIFY(rig.host.link.ConnectController().connected);
        QCOMPARE(rig.port.openedRates, QList<int>{9600});
        // COM3 opens /dev/ttyS2, because the map starts COM1 at /dev/ttyS0.
        QCOMPARE(rig.port.openedDevices, QStringList{"/dev/ttyS2"});
        // The model name is taken from the VER reply.
        QCOMPARE(rig.host.state.ModelName(), QString("KX4S2AU"));
    }

    // The link shows nothing itself: a failed attempt returns the messages
    // in the order the operator is to see them.
    void portNameWithoutComSkipsProbing() {
        Rig rig;
        rig.host.link.setPortName("USB");
        // A port name without COM is refused before any device is opened, and the single message
        // returned carries number 103.
        const ConnectOutcome outcome = rig.host.link.ConnectController();
        QVERIFY(!outcome.connected);
        QVERIFY(rig.port.openedDevices.isEmpty());
        QCOMPARE(texts(outcome.messages), QStringList{"Cominucation Open Error."});
        QCOMPARE(outcome.messages.first().number, 103);
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void portInUseIsShownOnceThenMessage103() {
        Rig rig;
        // Makes the fake port's open fail with this number and text.
        rig.port.setOpenError(8005, "Port Already Open");
        rig.host.link.setPortName("COM2");
        const ConnectOutcome outcome = rig.host.link.ConnectController();
        QVERIFY(!outcome.connected);
        // The port is opened only once: an open error ends probing rather than falling back to the
        // next rate.
        QCOMPARE(rig.port.openedRates.size(), 1);
        QCOMPARE(texts(outcome.messages),
                 (QStringList{"Error No: 8005  Port Already Open", "Cominucation Open Error."}));
        // The first message keeps the port's own error number and is marked critical.
        QCOMPARE(outcome.messages.first().number, 8005);
        QCOMPARE(outcome.messages.first().icon, PromptIcon::Critical);
        QVERIFY(rig.prompter.shown.isEmpty());
        // Shown by the caller, one box each, in that order.
        rig.prompter.expect();
        rig.prompter.expect();
        ShowLinkMessages(rig.prompter, outcome.messages);
        QCOMPARE(rig.prompter.shown,
                 (QStringList{"Error No: 8005  Port Already Open", "Cominucation Open Error."}));
    }

    void badRateIsError380() {
        Rig rig;
        // OpenPortAndProbe takes a port number and a rate string. "fast" is no number, so it fails
        // before any device is opened, with one message numbered 380.
        const ProbeOutcome outcome = rig.host.link.OpenPortAndProbe(1, "fast");
        QCOMPARE(outcome.result, ProbeOutcome::PortUnusable);
        QVERIFY(rig.port.openedDevices.isEmpty());
        QCOMPARE(outcome.messages.size(), 1);
        QVERIFY(outcome.messages.first().text.startsWith("Error No: 380  "));
    }

    void silentControllerGivesNoAfterThreeTries() {
        Rig rig;
        // An empty responder: the fake controller answers nothing at all.
        rig.port.setResponder({});
        const ProbeOutcome outcome = rig.host.link.OpenPortAndProbe(1, "9600");
        QCOMPARE(outcome.result, ProbeOutcome::Unanswered);
        // Silence brings no message at this level, so ConnectController can quietly move on to the
        // next rate.
        QVERIFY(outcome.messages.isEmpty());
        // Three VER tries, after which the port is closed again and the state stays disconnected.
        QCOMPARE(rig.port.written, (QStringList{"VER", "VER", "VER"}));
        QVERIFY(!rig.port.isOpen());
        QVERIFY(!rig.host.state.Connected());
    }

    void portsMapToDevicesAndSettingsOverride() {
        AppSettings settings;
        // Ports 1 to 4 map to ttyS0 to ttyS3, 5 to 10 to ttyUSB0 to ttyUSB5, and 11 to 16 to
        // ttyACM0 to ttyACM5. So port 10 is ttyUSB(10 - 5) and port 16 is ttyACM(16 - 11).
        QCOMPARE(PortMap::device(1, settings), QString("/dev/ttyS0"));
        QCOMPARE(PortMap::device(4, settings), QString("/dev/ttyS3"));
        QCOMPARE(PortMap::device(5, settings), QString("/dev/ttyUSB0"));
        QCOMPARE(PortMap::device(10, settings), QString("/dev/ttyUSB5"));
        QCOMPARE(PortMap::device(11, settings), QString("/dev/ttyACM0"));
        QCOMPARE(PortMap::device(16, settings), QString("/dev/ttyACM5"));
        // A COMn entry under Ports in the settings replaces the computed device for that port
        // number.
        settings.setValue("Ports", "COM3", "/dev/serial/by-id/usb-ctl");
        QCOMPARE(PortMap::device(3, settings), QString("/dev/serial/by-id/usb-ctl"));
    }

    void sendCommandOffLineWritesNothing() {
        Rig rig;
        // The port is opened directly, with no probe, so VER has not been heard yet.
        rig.port.open("/dev/null", 9600);
        // Until VER is heard the link writes no command.
        rig.host.link.SendCommand("POS");
        QVERIFY(rig.port.written.isEmpty());
        // Marks VER as heard, after which SendCommand writes to the port.
        rig.host.link.versionHeard();
        rig.host.link.SendCommand("POS");
        QCOMPARE(rig.port.written, QStringList{"POS"});
    }

    void replySplitAcrossDeliveriesIsDispatchedOnce() {
        Rig rig;
        rig.port.open("/dev/null", 9600);
        // The first piece has no line end, so nothing is dispatched yet.
        rig.port.feed("POS 000003E8 ");
        // 20 ms stays well inside the 100 ms cut-off, so the second piece finishes the same line.
        QTest::qWait(20);
        rig.port.feed("00000000\r\n");
        // One reply, joined from both pieces, with the CR LF stripped.
        QTRY_COMPARE(rig.replies, QStringList{"POS 000003E8 00000000"});
    }

    void cutOffLineCountsTowardNoResponse() {
        Rig rig;
        rig.port.open("/dev/null", 9600);
        rig.host.link.versionHeard();
        // Two whole poll cycles without position replies leave the no-reply count at 2.
        kx4test::unansweredPollCycles(rig.host, 2);
        QCOMPARE(rig.host.state.NoReplyCount(), 2);
        // A line begun and never finished is dropped at the cut-off. It counts as one more missed
        // reply and is not dispatched.
        rig.port.feed("POS 0000");
        QTRY_COMPARE(rig.host.state.NoReplyCount(), 3);
        QVERIFY(rig.replies.isEmpty());
        // The rest of the cut-off line does not revive it.
        rig.port.feed("03E8 00000000\r");
        // The rest of the line arrives as a line of its own and is dispatched as it stands.
        QTRY_COMPARE(rig.replies.size(), 1);
        QCOMPARE(rig.replies.first(), QString("03E8 00000000"));

        kx4test::unansweredPollCycles(rig.host, 2);
        // Two more cycles bring the count to 5. The next cut-off makes the sixth miss, which
        // reports 408, takes the link off line and resets the count to 0.
        QCOMPARE(rig.host.state.NoReplyCount(), 5);
        rig.port.feed("SPD");
        QTRY_COMPARE(rig.host.display.errorCode(), QString("408"));
        QCOMPARE(rig.host.display.errorText(), QString("There is no response."));
        QVERIFY(!rig.host.state.Connected());
        QCOMPARE(rig.host.state.NoReplyCount(), 0);
    }

    // The traffic record hears what the link writes and reads: the probe,
    // commands, replies, a line the 100 ms rule cuts off, a begun line that
    // the next command discards, and the close.
    void trafficRecordsTheWire() {
        Rig rig(19200);
        rig.port.setResponder([](const QString& line) {
            if (line == "VER") return QStringList{kVer2Axis};
            if (line == "POS") return QStringList{"POS 000003E8 00000000"};
            return QStringList{};
        });
        QStringList heard;
        // Each record is written out as direction, rate, an optional mark name and the bytes, so
        // the expected list reads like a wire log.
        connect(&rig.host.link.traffic(), &TrafficTap::recorded, this,
                [&heard](const TrafficLine& line) {
                    QStringList parts{line.direction == TrafficDirection::Sent ? ">" : "<",
                                      QString::number(line.baudRate)};
                    if (line.mark != TrafficMark::None) parts << TrafficMarkName(line.mark);
                    heard << (parts << QString::fromLatin1(line.bytes)).join(' ');
                });
        rig.host.link.setPortName("COM1");
        rig.host.link.setBaudRate("19200");
        QVERIFY(rig.host.link.ConnectController().connected);
        rig.host.link.SendCommand("POS");
        // Two replies: the probe's VER and the POS.
        QTRY_COMPARE(rig.replies.size(), 2);
        // No line end, so the 100 ms rule cuts this line off; the wait for a fifth record waits
        // for that.
        rig.port.feed("SPD 0000");
        QTRY_COMPARE(heard.size(), 5);
        // A begun line that the STO X command below discards, recorded as cut off.
        rig.port.feed("ERD X 0");
        rig.host.link.SendCommand("STO X");
        // A full line that no command asked for, recorded with the "no request" mark.
        rig.port.feed("INR X 0000 0000\r");
        // The eight expected records show the link only writes the traffic lines listed, with none
        // for the close itself.
        rig.host.link.CloseLink();
        QTRY_COMPARE(heard.size(), 8);
        QCOMPARE(heard, (QStringList{"> 19200 VER", "< 19200 VER KX4S2AU-V1.00    2 1",
                                     "> 19200 POS", "< 19200 POS 000003E8 00000000",
                                     "< 19200 cut off SPD 0000", "< 19200 cut off ERD X 0",
                                     "> 19200 STO X", "< 19200 no request INR X 0000 0000"}));
    }

    // The driver's counters before and after a delivery of data, as breaks,
    // frames, parities, overruns and receive-buffer overruns.
    void lineErrorsFromCounters_data() {
        QTest::addColumn<QList<quint32>>("before");
        QTest::addColumn<QList<quint32>>("after");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("stops");
        // Equal snapshots give no errors, whatever the counts.
        QTest::newRow("nothing new")
            << QList<quint32>{3, 3, 3, 3, 3} << QList<quint32>{3, 3, 3, 3, 3} << QStringList{}
            << QStringList{} << QList<bool>{};
        QTest::newRow("break") << QList<quint32>{0, 0, 0, 0, 0} << QList<quint32>{1, 0, 0, 0, 0}
                               << QStringList{"401"} << QStringList{"Break signal was received."}
                               << QList<bool>{true};
        QTest::newRow("overrun") << QList<quint32>{0, 0, 0, 0, 0} << QList<quint32>{0, 0, 0, 2, 0}
                                 << QStringList{"403"} << QStringList{"Port Overrun error"}
                                 << QList<bool>{false};
        QTest::newRow("parity") << QList<quint32>{0, 0, 4, 0, 0} << QList<quint32>{0, 0, 5, 0, 0}
                                << QStringList{"405"} << QStringList{"Parity error"}
                                << QList<bool>{false};
        // Growth in the framing or receive-buffer counters alone reports nothing.
        QTest::newRow("framing only")
            << QList<quint32>{0, 0, 0, 0, 0} << QList<quint32>{0, 7, 0, 0, 0} << QStringList{}
            << QStringList{} << QList<bool>{};
        QTest::newRow("receive buffer full only")
            << QList<quint32>{0, 0, 0, 0, 0} << QList<quint32>{0, 0, 0, 0, 1} << QStringList{}
            << QStringList{} << QList<bool>{};
        // Several at once come out as overrun, then parity, then break; only the break stops the
        // watch.
        QTest::newRow("all at once, the break last")
            << QList<quint32>{0, 0, 0, 0, 0} << QList<quint32>{2, 1, 3, 1, 1}
            << QStringList{"403", "405", "401"}
            << QStringList{"Port Overrun error", "Parity error", "Break signal was received."}
            << QList<bool>{false, false, true};
        // A counter that wraps still counts as growth: modulo 2^32, 0 minus 0xFFFFFFFF is 1, one
        // break.
        QTest::newRow("counter wrapped")
            << QList<quint32>{0xFFFFFFFF, 0, 0, 0, 0} << QList<quint32>{0, 0, 0, 0, 0}
            << QStringList{"401"} << QStringList{"Break signal was received."} << QList<bool>{true};
    }
    void lineErrorsFromCounters() {
        QFETCH(QList<quint32>, before);
        QFETCH(QList<quint32>, after);
        // Builds LineCounters from a row in the column order breaks, frames, parities, overruns,
        // receive-buffer overruns.
        const auto counters = [](const QList<quint32>& n) {
            return LineCounters{n[0], n[1], n[2], n[3], n[4]};
        };
        QStringList codes;
        QStringList texts;
        QList<bool> stops;
        // NewLineErrors compares two snapshots. Each LineError gives a code, a message id turned
        // into text by LoadMessage, and whether it stops the watch.
        for (const LineError& e : NewLineErrors(counters(before), counters(after))) {
            codes << e.code;
            texts << LoadMessage(e.message);
            stops << e.stopsWatch;
        }
        QTEST(codes, "codes");
        QTEST(texts, "texts");
        QTEST(stops, "stops");
    }

    // Errors are looked for when data arrives: a parity error only shows;
    // a break, which arrives as a NUL character, also takes the link down.
    void lineErrorsCountedByTheDriver() {
        Rig rig;
        rig.host.link.setPortName("COM1");
        QVERIFY(rig.host.link.ConnectController().connected);
        // Gives the fake port counters, all zero, then raises parities to 1 so the next delivery
        // shows one new parity error.
        rig.port.counters = LineCounters{};
        rig.port.counters->parities = 1;
        rig.port.feed("P");
        QTRY_COMPARE(rig.host.display.errorCode(), QString("405"));
        QCOMPARE(rig.host.display.errorText(), QString("Parity error"));
        // A parity error sets the communication error but leaves the link connected.
        QVERIFY(rig.host.state.CommError());
        QVERIFY(rig.host.state.Connected());
        // Later data with no new count reports nothing again.
        rig.host.link.ShowErrorCode("", "");
        rig.port.feed("Q");
        // A fixed wait, because here nothing is expected to change.
        QTest::qWait(20);
        QCOMPARE(rig.host.display.errorCode(), QString());

        // A break closes the port and takes the link off line without any prompt box.
        rig.port.receiveBreak();
        QTRY_COMPARE(rig.host.display.errorCode(), QString("401"));
        QCOMPARE(rig.host.display.errorText(), QString("Break signal was received."));
        QVERIFY(!rig.host.state.Connected());
        QVERIFY(!rig.port.isOpen());
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void showErrorCodeKeepsAnAxisError() {
        Rig rig;
        // Puts an axis error on the display, as the dispatcher would.
        rig.host.display.setErrorLabels("210", "Axis:X  Hardware Limit + Error.");
        rig.host.dispatcher.ParseReply("ERD Y0100");  // the Y axis reports an error
        // An operator error sets the communication error and overwrites the display, so the axis
        // error is put back below.
        rig.host.link.ShowOperatorError(OperatorError::NotNumber);
        rig.host.display.setErrorLabels("210", "Axis:X  Hardware Limit + Error.");
        QVERIFY(rig.host.state.AxisError()[Y] && rig.host.state.CommError());
        // Clearing with an empty code drops the communication error. The shown axis error stays,
        // because Y still reports one.
        rig.host.link.ShowErrorCode("", "");
        QVERIFY(!rig.host.state.CommError());
        QCOMPARE(rig.host.display.errorCode(), QString("210"));
        rig.host.dispatcher.ParseReply("ERD Y0000");  // the error is gone
        QVERIFY(!rig.host.state.AxisError()[Y]);
        rig.host.display.setErrorLabels("210", "Axis:X  Hardware Limit + Error.");
        // Once no axis error is set, clearing wipes both labels.
        rig.host.link.ShowErrorCode("", "");
        QVERIFY(rig.host.display.errorCode().isEmpty());
        QVERIFY(rig.host.display.errorText().isEmpty());
    }

    void rateTable_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("wait");
        // Faster rates give a shorter poll interval and command wait. 38400 and 57600 share the 30
        // ms poll but differ in their wait.
        QTest::newRow("9600") << "9600" << 50 << 55;
        QTest::newRow("19200") << "19200" << 40 << 35;
        QTest::newRow("38400") << "38400" << 30 << 25;
        QTest::newRow("57600") << "57600" << 30 << 22;
        QTest::newRow("115200") << "115200" << 25 << 19;
    }
    void rateTable() {
        QFETCH(QString, rate);
        QFETCH(int, poll);
        QFETCH(int, wait);
        // The controller answers at the rate under test, so the probe at that rate answers at
        // once.
        Rig rig(rate.toInt());
        QVERIFY(rig.host.link.OpenPortAndProbe(1, rate).answered());
        QCOMPARE(rig.host.poller.PollInterval(), poll);
        QCOMPARE(rig.host.poller.CommandWait(), wait);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"

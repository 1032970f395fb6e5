#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "link/PortMap.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

const QString kVer2Axis = "VER KX4S2AU-V1.00    2 1";  // axis digit at column 22

// A controller that answers VER at one rate.
struct Rig {
    FakeSerialPort port;
    RecordingPrompter prompter;
    Host host{port, prompter};
    QStringList replies;

    explicit Rig(int controllerRate = 9600) {
        port.setControllerRate(controllerRate);
        port.setResponder([](const QString& line) {
            return line == "VER" ? QStringList{kVer2Axis} : QStringList{};
        });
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
    void init() { kx4test::isolateSettings(); }

    void probeFallsBackOverTheRates() {
        Rig rig(38400);
        rig.host.state.PortName = "COM1";
        rig.host.state.BaudRate = "19200";
        QVERIFY(rig.host.link.ConnectController());
        // Three tries at the saved rate, three at 9600, then 38400 answers.
        QCOMPARE(rig.port.openedRates, (QList<int>{19200, 19200, 19200, 9600, 9600, 9600, 38400}));
        QCOMPARE(rig.port.written.count("VER"), 7);
        QVERIFY(rig.host.state.Connected);
        QVERIFY(rig.host.display.onLineShown());
        QCOMPARE(rig.host.state.BaudRate, QString("38400"));
        QCOMPARE(rig.host.state.PollInterval, 30);
        QCOMPARE(rig.host.state.CommandWait, 25);
        QCOMPARE(rig.host.settings.value("Section1", "BPS"), QString("38400"));
        QCOMPARE(rig.host.settings.value("Section1", "PORT"), QString("COM1"));
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void probeAtTheSavedRateAnswersAtOnce() {
        Rig rig(9600);
        rig.host.state.PortName = "COM3";
        rig.host.state.BaudRate = "9600";
        QVERIFY(rig.host.link.ConnectController());
        QCOMPARE(rig.port.openedRates, QList<int>{9600});
        QCOMPARE(rig.port.openedDevices, QStringList{"/dev/ttyS2"});
        QCOMPARE(rig.host.state.ModelName, QString("KX4S2AU"));
    }

    void portNameWithoutComSkipsProbing() {
        Rig rig;
        rig.host.state.PortName = "USB";
        QVERIFY(!rig.host.link.ConnectController());
        QVERIFY(rig.port.openedDevices.isEmpty());
        QCOMPARE(rig.prompter.shown, QStringList{"Cominucation Open Error."});
    }

    void portInUseIsShownOnceThenMessage103() {
        Rig rig;
        rig.port.setOpenError(8005, "Port Already Open");
        rig.host.state.PortName = "COM2";
        QVERIFY(!rig.host.link.ConnectController());
        QCOMPARE(rig.port.openedRates.size(), 1);
        QCOMPARE(rig.prompter.shown,
                 (QStringList{"Error No: 8005  Port Already Open", "Cominucation Open Error."}));
    }

    void badRateIsError380() {
        Rig rig;
        QCOMPARE(rig.host.link.OpenPortAndProbe(1, "fast"), 1);
        QVERIFY(rig.port.openedDevices.isEmpty());
        QVERIFY(rig.prompter.shown.first().startsWith("Error No: 380  "));
    }

    void silentControllerGivesNoAfterThreeTries() {
        Rig rig;
        rig.port.setResponder({});
        QCOMPARE(rig.host.link.OpenPortAndProbe(1, "9600"), 0);
        QCOMPARE(rig.port.written, (QStringList{"VER", "VER", "VER"}));
        QVERIFY(!rig.port.isOpen());
        QVERIFY(!rig.host.state.Connected);
    }

    void portsMapToDevicesAndSettingsOverride() {
        AppSettings settings;
        QCOMPARE(PortMap::device(1, settings), QString("/dev/ttyS0"));
        QCOMPARE(PortMap::device(4, settings), QString("/dev/ttyS3"));
        QCOMPARE(PortMap::device(5, settings), QString("/dev/ttyUSB0"));
        QCOMPARE(PortMap::device(10, settings), QString("/dev/ttyUSB5"));
        QCOMPARE(PortMap::device(11, settings), QString("/dev/ttyACM0"));
        QCOMPARE(PortMap::device(16, settings), QString("/dev/ttyACM5"));
        settings.setValue("Ports", "COM3", "/dev/serial/by-id/usb-ctl");
        QCOMPARE(PortMap::device(3, settings), QString("/dev/serial/by-id/usb-ctl"));
    }

    void sendCommandOffLineWritesNothing() {
        Rig rig;
        rig.port.open("/dev/null", 9600);
        rig.host.link.SendCommand("POS");
        QVERIFY(rig.port.written.isEmpty());
        rig.host.state.Connected = true;
        rig.host.link.SendCommand("POS");
        QCOMPARE(rig.port.written, QStringList{"POS"});
    }

    void replySplitAcrossDeliveriesIsDispatchedOnce() {
        Rig rig;
        rig.port.open("/dev/null", 9600);
        rig.port.feed("POS 000003E8 ");
        QTest::qWait(20);
        rig.port.feed("00000000\r\n");
        QTRY_COMPARE(rig.replies, QStringList{"POS 000003E8 00000000"});
    }

    void cutOffLineCountsTowardNoResponse() {
        Rig rig;
        rig.port.open("/dev/null", 9600);
        rig.host.state.Connected = true;
        rig.host.state.NoReplyCount = 2;
        rig.port.feed("POS 0000");
        QTRY_COMPARE(rig.host.state.NoReplyCount, 3);
        QVERIFY(rig.replies.isEmpty());
        // The rest of the cut-off line does not revive it.
        rig.port.feed("03E8 00000000\r");
        QTRY_COMPARE(rig.replies.size(), 1);
        QCOMPARE(rig.replies.first(), QString("03E8 00000000"));

        rig.host.state.NoReplyCount = 5;
        rig.port.feed("SPD");
        QTRY_COMPARE(rig.host.display.errorCode(), QString("408"));
        QCOMPARE(rig.host.display.errorText(), QString("There is no response."));
        QVERIFY(!rig.host.state.Connected);
        QCOMPARE(rig.host.state.NoReplyCount, 0);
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
        connect(&rig.host.link.traffic(), &TrafficTap::recorded, this,
                [&heard](const TrafficLine& line) {
                    QStringList parts{line.direction == TrafficDirection::Sent ? ">" : "<",
                                      QString::number(line.baudRate)};
                    if (line.mark != TrafficMark::None) parts << TrafficMarkName(line.mark);
                    heard << (parts << QString::fromLatin1(line.bytes)).join(' ');
                });
        rig.host.state.PortName = "COM1";
        rig.host.state.BaudRate = "19200";
        QVERIFY(rig.host.link.ConnectController());
        rig.host.link.SendCommand("POS");
        QTRY_COMPARE(rig.replies.size(), 2);
        rig.port.feed("SPD 0000");
        QTRY_COMPARE(heard.size(), 5);
        rig.port.feed("ERD X 0");
        rig.host.link.SendCommand("STO X");
        rig.port.feed("INR X 0000 0000\r");
        rig.host.link.CloseLink();
        QTRY_COMPARE(heard.size(), 8);
        QCOMPARE(heard, (QStringList{"> 19200 VER", "< 19200 VER KX4S2AU-V1.00    2 1",
                                     "> 19200 POS", "< 19200 POS 000003E8 00000000",
                                     "< 19200 cut off SPD 0000", "< 19200 cut off ERD X 0",
                                     "> 19200 STO X", "< 19200 no request INR X 0000 0000"}));
    }

    void lineErrors_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("break") << 1001 << "401"
                               << "Break signal was received." << true;
        QTest::newRow("overrun") << 1006 << "403"
                                 << "Port Overrun error" << false;
        QTest::newRow("parity") << 1009 << "405"
                                << "Parity error" << false;
        QTest::newRow("tx full") << 1010 << "406"
                                 << "Send buffer Full" << true;
        QTest::newRow("dcb") << 1011 << "407"
                             << "Device control block of Port was received." << false;
    }
    void lineErrors() {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        Rig rig;
        rig.host.state.PortName = "COM1";
        QVERIFY(rig.host.link.ConnectController());
        emit rig.port.lineError(kind);
        QCOMPARE(rig.host.display.errorCode(), code);
        QCOMPARE(rig.host.display.errorText(), text);
        QVERIFY(rig.host.state.CommError);
        QCOMPARE(rig.host.state.Connected, !closes);
        QCOMPARE(rig.port.isOpen(), !closes);
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void showErrorCodeKeepsAnAxisError() {
        Rig rig;
        rig.host.display.setErrorLabels("210", "Axis:X  Hardware Limit + Error.");
        rig.host.state.AxisError[Y] = true;
        rig.host.state.CommError = true;
        rig.host.link.ShowErrorCode("", "");
        QVERIFY(!rig.host.state.CommError);
        QCOMPARE(rig.host.display.errorCode(), QString("210"));
        rig.host.state.AxisError[Y] = false;
        rig.host.link.ShowErrorCode("", "");
        QVERIFY(rig.host.display.errorCode().isEmpty());
        QVERIFY(rig.host.display.errorText().isEmpty());
    }

    void rateTable_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("wait");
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
        Rig rig(rate.toInt());
        QCOMPARE(rig.host.link.OpenPortAndProbe(1, rate), -1);
        QCOMPARE(rig.host.state.PollInterval, poll);
        QCOMPARE(rig.host.state.CommandWait, wait);
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"

// Register reads and writes with their retries, against a scripted controller.
#include <QtTest>

#include "EngineProbe.h"
#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "base/Messages.h"
#include "link/Host.h"
#include "parameters/ParamRegisters.h"
#include "parameters/ParameterStore.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Each test and data row builds its own Rig, so port traffic, the controller script and parameters
// never carry over. The constructor opens the fake port and calls versionHeard on the link before
// any transaction starts.
struct Rig {
    Rig() {
        port.open(QStringLiteral("fake"), 9600);
        host.link.versionHeard();
    }
    // Returns every line written to the port that begins with prefix, in write order. The tests
    // count these lines to see how many attempts one command got.
    QStringList linesStarting(const QString& prefix) const {
        QStringList out;
        for (const QString& line : port.written)
            if (line.startsWith(prefix)) out << line;
        return out;
    }
    // Members are built in declaration order, so the port exists before controller and host take
    // references to it. The prompter and parameters also exist before host; moving host or
    // controller above them would pass references to unbuilt objects.
    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    ParameterStore parameters;
    Host host{port, prompter, parameters};
};

}  // namespace

class TestRegisterTransactions : public QObject {
    Q_OBJECT
private slots:
    void readsTheParameterBlock();
    void answeredOnALaterAttempt_data();
    void answeredOnALaterAttempt();
    void unansweredRegisterEndsTheRead();
    void otherRegisterReplyDoesNotAnswerARead();
    void answerToAGivenUpRequestCountsForNone_data();
    void answerToAGivenUpRequestCountsForNone();
    void lateAnswerCounts_data();
    void lateAnswerCounts();
    void cancelStopsTheRead_data();
    void cancelStopsTheRead();
};

void TestRegisterTransactions::readsTheParameterBlock() {
    Rig rig;
    // Registers 114 to 127 are 0x72 to 0x7F, fourteen in all. Each holds 0x01000000 plus its
    // number, so register 114 reads back as 01000072, eight uppercase hex digits.
    for (int r = 114; r <= 127; ++r) rig.controller.setReg('Y', r, 0x01000000u + r);
    EngineProbe probe(rig.host);

    QVERIFY(probe.upload(EngineProbe::only(Y), {}).ok());
    const ParamRegisterTable& table = probe.data.params;

    // Every register answers on its first attempt, so exactly one request per register is written
    // and started. The X row stays empty because only Y was asked for.
    QCOMPARE(rig.port.written.size(), 14);
    QCOMPARE(rig.port.written.first(), QStringLiteral("IXR Y72"));
    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR Y7F"));
    QCOMPARE(table[Y][0], QStringLiteral("01000072"));
    QCOMPARE(table[Y][13], QStringLiteral("0100007F"));
    QVERIFY(table[X][0].isEmpty());
    QCOMPARE(probe.started.size(), 14);
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestRegisterTransactions::answeredOnALaterAttempt_data() {
    QTest::addColumn<int>("ignored");
    QTest::newRow("second attempt") << 1;
    QTest::newRow("third attempt") << 2;
}

// The controller ignores the first `ignored` requests for X75 and then answers. The port must show
// ignored + 1 copies of that request, the value lands in slot 3 (0x75 - 0x72), and the read still
// goes on to X7F.
void TestRegisterTransactions::answeredOnALaterAttempt() {
    QFETCH(int, ignored);
    Rig rig;
    rig.controller.setReg('X', 0x75, 0x12345678);
    rig.controller.ignoreFirstFor = QStringLiteral("IXR X75");
    rig.controller.ignoreCount = ignored;
    EngineProbe probe(rig.host);

    QVERIFY(probe.upload(EngineProbe::only(X), {}).ok());
    const ParamRegisterTable& table = probe.data.params;

    QCOMPARE(rig.linesStarting("IXR X75").size(), ignored + 1);
    QCOMPARE(table[X][3], QStringLiteral("12345678"));
    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR X7F"));
    QVERIFY(rig.prompter.shown.isEmpty());
}

void TestRegisterTransactions::unansweredRegisterEndsTheRead() {
    Rig rig;
    // X75 never answers. After three attempts the upload stops with Failed and message 146, no
    // later register is requested, and slot 3 stays empty.
    rig.controller.silentFor = {QStringLiteral("IXR X75")};
    EngineProbe probe(rig.host);

    const TransferOutcome outcome = probe.upload(EngineProbe::only(X), {});

    QCOMPARE(outcome.result, TransferOutcome::Failed);
    QCOMPARE(rig.linesStarting("IXR X75").size(), 3);
    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR X75"));  // nothing after it
    QCOMPARE(outcome.message, 146);
    QCOMPARE(outcome.text, LoadMessage(146));
    QVERIFY(rig.prompter.shown.isEmpty());  // the caller shows it
    QVERIFY(probe.data.params[X][3].isEmpty());
}

void TestRegisterTransactions::otherRegisterReplyDoesNotAnswerARead() {
    Rig rig;
    // Every request gets an IHR reply for the same axis and register, but an IXR read does not
    // take it as its answer. The result is three attempts and Unanswered, while RegisterReply
    // still holds the IHR line.
    rig.port.setResponder([](const QString&) { return QStringList{"IHR X72,00000001"}; });
    QString data;
    QCOMPARE(rig.host.registers.ReadRegister32("X", 0x72, &data, nullptr),
             RegisterTransactions::Outcome::Unanswered);
    QCOMPARE(rig.port.written.size(), 3);
    QVERIFY(rig.host.registers.RegisterReply().startsWith("IHR"));
}

void TestRegisterTransactions::answerToAGivenUpRequestCountsForNone_data() {
    // The first request's answer comes 320 ms after it was first sent: all
    // three of its attempts gave up, the second request waits. The second is
    // never answered.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("lateReply");
    QTest::newRow("read") << "IXR X72"
                          << "IXR X73"
                          << "IXR X72,0000CAFE";
    QTest::newRow("32-bit write") << "IXS X0,01000005"
                                  << "IXS X1,01000006"
                                  << "IXS X0,01000005";
    QTest::newRow("16-bit write") << "IHS XE6,0014"
                                  << "IHS XE8,0001"
                                  << "IHS XE6,0014";
    QTest::newRow("same register, other axis") << "IXR X72"
                                               << "IXR Y72"
                                               << "IXR X72,0000CAFE";
}

void TestRegisterTransactions::answerToAGivenUpRequestCountsForNone() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, lateReply);
    Rig rig;
    bool scheduled = false;
    // The late reply is scheduled only once, on the first sending of first. The responder itself
    // never replies, so neither request is answered in time.
    rig.port.setResponder([&](const QString& line) {
        if (line == first && !scheduled) {
            scheduled = true;
            QTimer::singleShot(320, &rig.port, [&] { rig.port.feed(lateReply.toLatin1() + '\r'); });
        }
        return QStringList{};
    });
    QStringList marks;
    // Collects received lines with their traffic mark. Exactly one is expected, marked late, so
    // the late reply is recorded but not taken as the answer to second.
    connect(&rig.host.link.traffic(), &TrafficTap::recorded, this, [&](const TrafficLine& line) {
        if (line.direction == TrafficDirection::Received)
            marks << TrafficMarkName(line.mark) + ' ' + QString::fromLatin1(line.bytes);
    });
    const auto transact = [&](const QString& command) {
        // The expected reply prefix is the command's first three characters: IXR, IXS or IHS. In
        // the last row the late X72 reply shares its prefix with the waiting Y72 read and must
        // still be refused.
        return rig.host.registers.Transact(command, {command.left(3)}, nullptr);
    };

    QCOMPARE(transact(first), RegisterTransactions::Outcome::Unanswered);
    QCOMPARE(transact(second), RegisterTransactions::Outcome::Unanswered);
    QCOMPARE(rig.port.written.count(second), 3);
    QCOMPARE(marks, QStringList{"late " + lateReply});
}

// The reply to the first attempt arrives during the second.
void TestRegisterTransactions::lateAnswerCounts_data() {
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestRegisterTransactions::lateAnswerCounts() {
    QFETCH(bool, write);
    Rig rig;
    rig.controller.setReg('X', 0x72, 0xCAFE);
    // With replies delayed 150 ms, the answer to the first attempt arrives while the second is
    // waiting. It is accepted, so only two requests are written, and the read gets 0xCAFE as
    // 0000CAFE.
    rig.port.setReplyDelay(150);
    QString data;
    const auto outcome = write ? WriteParamTransaction(rig.host.registers, "X", 230, 7, nullptr)
                               : rig.host.registers.ReadRegister32("X", 0x72, &data, nullptr);
    QCOMPARE(outcome, RegisterTransactions::Outcome::Answered);
    QCOMPARE(rig.port.written.size(), 2);
    if (!write) QCOMPARE(data, QStringLiteral("0000CAFE"));
}

void TestRegisterTransactions::cancelStopsTheRead_data() {
    QTest::addColumn<bool>("answerIt");
    QTest::newRow("between registers") << true;
    QTest::newRow("while waiting") << false;
}

void TestRegisterTransactions::cancelStopsTheRead() {
    QFETCH(bool, answerIt);
    Rig rig;
    EngineProbe probe(rig.host);
    // Cancel is requested inside the controller as soon as IXR X74 is sent. If X74 is answered,
    // the read stops before asking for X75; if silent, it stops while waiting without retrying.
    // Either way X74 is the last line and is sent only once.
    rig.controller.onCommand = [&](const QString& line) {
        if (line == QLatin1String("IXR X74")) probe.cancel.request();
    };
    if (!answerIt) rig.controller.silentFor = {QStringLiteral("IXR X74")};

    QCOMPARE(probe.upload(EngineProbe::only(X), {}).result, TransferOutcome::Cancelled);

    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR X74"));
    QCOMPARE(rig.linesStarting("IXR X74").size(), 1);
    QVERIFY(rig.prompter.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestRegisterTransactions)
#include "tst_register_transactions.moc"

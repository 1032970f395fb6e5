// Register reads and writes with their retries, against a scripted controller.
#include <QtTest>

#include "EngineProbe.h"
#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "base/Messages.h"
#include "link/Host.h"
#include "parameters/ParamRegisters.h"

using namespace kx4;
using namespace kx4test;

namespace {

struct Rig {
    Rig() {
        port.open(QStringLiteral("fake"), 9600);
        host.state.Connected = true;
    }
    QStringList linesStarting(const QString& prefix) const {
        QStringList out;
        for (const QString& line : port.written)
            if (line.startsWith(prefix)) out << line;
        return out;
    }
    FakeSerialPort port;
    RecordingPrompter prompter;
    RegisterControllerFake controller{port};
    Host host{port, prompter};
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
    void lateAnswerCounts_data();
    void lateAnswerCounts();
    void cancelStopsTheRead_data();
    void cancelStopsTheRead();
};

void TestRegisterTransactions::readsTheParameterBlock() {
    Rig rig;
    for (int r = 114; r <= 127; ++r) rig.controller.setReg('Y', r, 0x01000000u + r);
    EngineProbe probe(rig.host);

    QVERIFY(probe.upload(EngineProbe::only(Y), {}).ok());
    const ParamRegisterTable& table = probe.data.params;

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
    rig.port.setResponder([](const QString&) { return QStringList{"IHR X72,00000001"}; });
    QString data;
    QCOMPARE(rig.host.registers.ReadRegister32("X", 0x72, &data, nullptr),
             RegisterTransactions::Outcome::Unanswered);
    QCOMPARE(rig.port.written.size(), 3);
    QVERIFY(rig.host.state.RegisterReply.startsWith("IHR"));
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

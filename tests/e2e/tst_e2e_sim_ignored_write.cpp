// The simulator program's write-ignoring register fault over its real
// pseudo-terminal: the write is answered as stored, the read-back finds the
// old value, and the log says so.

#include <QRegularExpression>
#include <QtTest>

#include "SimProcess.h"
#include "link/serial/QtSerialPort.h"

using kx4::QtSerialPort;
using kx4test::SimProcess;

class TestE2eSimIgnoredWrite : public QObject {
    Q_OBJECT
private slots:
    void writeAnsweredButNotStored();

private:
    QString exchange(QtSerialPort& port, const QByteArray& command);
};

QString TestE2eSimIgnoredWrite::exchange(QtSerialPort& port, const QByteArray& command) {
    QByteArray heard;
    port.write(command + '\r');
    const bool complete = QTest::qWaitFor(
        [&] {
            heard += port.readAll();
            return heard.endsWith('\r');
        },
        3000);
    return complete ? QString::fromLatin1(heard) : QStringLiteral("<no reply> ") + heard;
}

void TestE2eSimIgnoredWrite::writeAnsweredButNotStored() {
    SimProcess sim;
    QVERIFY(sim.start({"--fault", "ignore=IXS X5,"}));
    QtSerialPort port;
    QCOMPARE(port.open(sim.ptyPath(), 9600).error, 0);

    QCOMPARE(exchange(port, "IXS X5,00000007"), QString("IXS X5,00000007\r"));
    QCOMPARE(exchange(port, "IXR X5"), QString("IXR X5,FFFFFFFF\r"));
    QVERIFY(sim.waitForLogLine(QRegularExpression("^# write ignored: IXS X5,00000007 \\(fault\\)$"),
                               3000) >= 0);

    // Other registers are written as usual; a console clear ends the fault.
    QCOMPARE(exchange(port, "IXS X6,00000007"), QString("IXS X6,00000007\r"));
    QCOMPARE(exchange(port, "IXR X6"), QString("IXR X6,00000007\r"));
    sim.command("clear");
    QVERIFY(sim.waitForLogLine(QRegularExpression("^# clear$"), 3000) >= 0);
    QCOMPARE(exchange(port, "IXS X5,00000008"), QString("IXS X5,00000008\r"));
    QCOMPARE(exchange(port, "IXR X5"), QString("IXR X5,00000008\r"));
}

QTEST_GUILESS_MAIN(TestE2eSimIgnoredWrite)
#include "tst_e2e_sim_ignored_write.moc"

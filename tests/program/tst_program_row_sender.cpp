// The one path of edited rows: a row asked for while another row's write
// waits for its reply goes out after that write, never in the middle of it.
#include <QTimer>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"

using namespace kx4;

class TestProgramRowSender : public QObject {
    Q_OBJECT
private slots:
    void rowAskedDuringAWriteGoesAfterIt();
};

void TestProgramRowSender::rowAskedDuringAWriteGoesAfterIt() {
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    kx4test::RegisterControllerFake controller(port);
    ParameterStore parameters;
    Host host(port, prompter, parameters);
    ProgramStore programs(host);
    port.open(QStringLiteral("fake"), 9600);
    host.state.Connected = true;
    host.state.ModelName = QStringLiteral("KX4S2AU");
    programs.table.setCell(9, 1, QStringLiteral("END"));

    bool asked = false;
    bool writingWhenAsked = false;
    controller.onCommand = [&](const QString& line) {
        if (asked || !line.startsWith(QLatin1String("IXS X1,"))) return;
        asked = true;
        // The operator's next edit arrives while this write waits for its reply.
        QTimer::singleShot(0, [&] {
            writingWhenAsked = programs.rows.writing();
            programs.rows.SendRow(X, 9);
        });
    };
    programs.rows.SendRows({1, 1, {true, true}});

    QVERIFY(writingWhenAsked);
    QCOMPARE(port.written, (QStringList{"IXS X1,FFFFFFFF", "IXS Y1,FFFFFFFF", "IXS X9,DF000000"}));
    QVERIFY(!programs.rows.writing());
    QVERIFY(prompter.shown.isEmpty());
}

QTEST_MAIN(TestProgramRowSender)
#include "tst_program_row_sender.moc"

// The one path of edited rows: a row asked for while another row's write
// waits for its reply goes out after that write, never in the middle of it;
// a row the controller leaves unanswered is reported, not shown.
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "OnLineHost.h"
#include "program/ProgramStore.h"

using namespace kx4;

namespace {

// A 2-axis controller on line behind a fake port, with the program store.
struct Rig : kx4test::OnLineHost {
    ProgramStore programs{host};
};

}  // namespace

class TestProgramRowSender : public QObject {
    Q_OBJECT
private slots:
    void rowAskedDuringAWriteGoesAfterIt();
    void unansweredRowIsReportedAndMarked();
};

void TestProgramRowSender::rowAskedDuringAWriteGoesAfterIt() {
    Rig rig;
    auto& port = rig.port;
    auto& prompter = rig.prompter;
    auto& controller = rig.controller;
    auto& programs = rig.programs;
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

void TestProgramRowSender::unansweredRowIsReportedAndMarked() {
    Rig rig;
    auto& port = rig.port;
    auto& prompter = rig.prompter;
    auto& controller = rig.controller;
    auto& programs = rig.programs;
    controller.silentFor = {QStringLiteral("IXS X5,")};
    QSignalSpy failed(&programs.rows, &ProgramRowSender::rowFailed);
    QSignalSpy marked(&programs.marks, &ProgramMarks::dirtyChanged);

    programs.rows.SendRows({5, 5, {true, true}});

    QCOMPARE(port.written, (QStringList{"IXS X5,FFFFFFFF", "IXS X5,FFFFFFFF", "IXS X5,FFFFFFFF",
                                        "IXS Y5,FFFFFFFF"}));
    QCOMPARE(failed.size(), 1);
    const auto outcome = failed.first().first().value<ProgramOutcome>();
    QCOMPARE(outcome.axis, int(X));
    QCOMPARE(outcome.reg, 5);
    QCOMPARE(outcome.message, QStringLiteral("Download was unsuccessful because of no response. "
                                             "Please Put Download again."));
    QCOMPARE(programs.marks.dirtyAxes(), (AxisFlags{true, false}));
    QCOMPARE(marked.size(), 1);
    // Showing it is the window's business.
    QVERIFY(prompter.shown.isEmpty());
}

QTEST_MAIN(TestProgramRowSender)
#include "tst_program_row_sender.moc"

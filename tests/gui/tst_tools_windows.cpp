// The operator's tools in the Help menu: the traffic window on the lines of
// the wire and the connection check, driven through their named controls;
// and the port and rate of the command line, which hold for one run.

#include <QtTest>

#include <QAbstractProxyModel>
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/CommandLine.h"
#include "app/ui/Application.h"
#include "app/ui/FrmConnectionCheck.h"
#include "app/ui/FrmTraffic.h"
#include "base/EventWait.h"
#include "link/traffic/TrafficModel.h"
#include "operation/ui/FrmMain.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

// A 2-axis controller behind the fake port that answers VER and POS.
struct Rig {
    FakeSerialPort port;
    RecordingPrompter prompter;
    // Members are built in declaration order, so the fake port and the prompter exist before the
    // Application that is given them, and are destroyed after it.
    Application app{port, prompter};

    Rig() {
        // Each line written to the fake port gets the returned lines as its replies; any other
        // command, such as "STO X", gets an empty list and so adds only its own line to the
        // traffic.
        port.setResponder([](const QString& line) -> QStringList {
            if (line == "VER") return {"VER KX4S2AU-V1.00    2 1"};
            if (line == "POS") return {"POS 000003E8 00000000"};
            return {};
        });
        app.setStyleChooser([] { return QString(); });
    }
    FrmMain& main() { return app.frmMain(); }

    // On line without the start-up, so that no polling adds lines.
    void connect() {
        app.host.link.setPortName("COM1");
        app.host.link.setBaudRate("9600");
        // QVERIFY returns only from connect(), so a failed connection marks the test failed while
        // the calling test goes on.
        QVERIFY(app.host.link.ConnectController().connected);
    }

    FrmTraffic* openTraffic() {
        // The menu action makes or shows the window; the lookup by object name among the main
        // window's children gives null if none was made.
        main().menuTraffic->trigger();
        return main().findChild<FrmTraffic*>("frmTraffic");
    }
};

QAbstractItemModel* rowsOf(FrmTraffic* window) {
    // The model the grid shows may be a filter proxy, so its rows are the lines as shown, not all
    // lines taken.
    return window->findChild<QTableView*>("grdTraffic")->model();
}

// The list behind the window's filter.
TrafficModel* trafficOf(FrmTraffic* window) {
    QAbstractItemModel* model = rowsOf(window);
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) model = proxy->sourceModel();
    return qobject_cast<TrafficModel*>(model);
}

// Lines the list has taken, shown or still waiting for their batch.
int linesTaken(FrmTraffic* window) {
    TrafficModel* traffic = trafficOf(window);
    // Lines that arrived but were not yet flushed in a batch count here as well as the shown rows.
    return traffic->rowCount() + traffic->waitingLines();
}

QString textAt(FrmTraffic* window, int row) {
    QAbstractItemModel* rows = rowsOf(window);
    // The last column holds the line's text; the tests read column 1 as the direction and column 2
    // as the rate.
    return rows->index(row, rows->columnCount() - 1).data().toString();
}

QStringList texts(FrmTraffic* window) {
    QStringList all;
    for (int row = 0; row < rowsOf(window)->rowCount(); ++row) all << textAt(window, row);
    return all;
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // Text mode turns CR LF into LF, and SkipEmptyParts drops the empty piece after the final
    // newline; a file that cannot be opened gives an empty list, which fails the later size check.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class TestToolsWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each test starts with fresh settings.
    void init() { kx4test::isolateSettings(); }

    void trafficWindowShowsTheWireInBatches() {
        Rig rig;
        rig.connect();  // before the window: the list keeps what came earlier
        FrmTraffic* window = rig.openTraffic();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The two lines are the VER that connect() sent and its reply.
        QTRY_COMPARE(texts(window), (QStringList{"VER", "VER KX4S2AU-V1.00    2 1"}));

        // Each batch inserts rows once, so the count of rowsInserted signals is the count of
        // batches.
        QSignalSpy batches(rowsOf(window), &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < 5; ++i) rig.app.host.link.SendCommand("POS");
        // Ten lines have gone over the wire; the list takes them in one batch.
        QTRY_COMPARE(trafficOf(window)->waitingLines(), 10);
        // Straight after the lines are waiting, no batch has run yet, so the grid still shows only
        // the two lines from connecting.
        QCOMPARE(rowsOf(window)->rowCount(), 2);
        // 2 earlier lines plus 5 commands and 5 replies makes 12.
        QTRY_COMPARE(rowsOf(window)->rowCount(), 12);
        QCOMPARE(batches.count(), 1);
        QAbstractItemModel* rows = rowsOf(window);
        // Row 2 is the first POS: ">" marks a line sent, and 9600 is the rate connect() set.
        QCOMPARE(rows->index(2, 1).data().toString(), QString(">"));
        QCOMPARE(rows->index(2, 2).data().toInt(), 9600);
        QCOMPARE(textAt(window, 2), QString("POS"));
        // Row 11 is the last reply; "<" marks a line received.
        QCOMPARE(rows->index(11, 1).data().toString(), QString("<"));
        QCOMPARE(textAt(window, 11), QString("POS 000003E8 00000000"));
    }

    // Steady polling with the traffic window never opened (or closed again):
    // the list keeps every line, but no batch timer wakes the program; one
    // timer event per poll is all. Opening the window shows what came at once.
    void trafficNobodyLooksAtWakesNobody() {
        Rig rig;
        // Adds replies for the commands the poller sends; INR and ERD replies repeat the command
        // before their digits, so each reply starts with its command.
        rig.port.setResponder([](const QString& line) -> QStringList {
            if (line == "VER") return {"VER KX4S2AU-V1.00    2 1"};
            if (line == "POS") return {"POS 000003E8 00000000"};
            if (line == "SPD") return {"SPD 00000000 00000000"};
            if (line.startsWith("INR")) return {line + "0000, 0000"};
            if (line.startsWith("ERD")) return {line + "0000"};
            return {};
        });
        rig.connect();
        TrafficModel& traffic = rig.app.trafficModel();
        // Runs one polling session with an application-wide event filter counting timer events;
        // QVERIFY inside the lambda returns only from it, hence the currentTestFailed checks after
        // each call.
        const auto pollsFor = [&](bool trafficWindowOpen) {
            struct Count : QObject {
                const QObject* port = nullptr;
                int timers = 0;
                bool eventFilter(QObject* receiver, QEvent* event) override {
                    // The fake port's own deliveries stand for the port's notifier.
                    if (receiver != port && event->type() == QEvent::Timer) ++timers;
                    return false;
                }
            } count;
            count.port = &rig.port;
            rig.app.host.poller.setPollInterval(10);
            rig.app.host.poller.setPollingEnabled(true);
            // Counting starts only once eight commands have gone out, so polling is under way.
            QVERIFY(WaitUntil([&] { return rig.port.written.size() >= 8; }, 5000));
            const qsizetype before = rig.port.written.size();
            // A filter on the application instance sees every event delivered in the program, not
            // only those of one object.
            QCoreApplication::instance()->installEventFilter(&count);
            // Over a second of polls: several batch times.
            QVERIFY(WaitUntil([&] { return rig.port.written.size() >= before + 80; }, 5000));
            // Removed before pausing, so the pause's own events are not counted.
            QCoreApplication::instance()->removeEventFilter(&count);
            rig.app.host.poller.PausePolling();
            const qsizetype polls = rig.port.written.size() - before;
            if (trafficWindowOpen) {
                // With the window open, its batch timers come on top of one timer per poll.
                QVERIFY(count.timers > polls);  // the open window's batches
                return;
            }
            // One timer event per poll plus one of slack; the message gives both counts when it
            // fails.
            QVERIFY2(
                count.timers <= polls + 1,
                qPrintable(
                    QStringLiteral("%1 timer events for %2 polls").arg(count.timers).arg(polls)));
            QVERIFY(!traffic.batchDue());
        };
        pollsFor(false);
        if (QTest::currentTestFailed()) return;
        const int heard = traffic.waitingLines();
        // With no window open nothing was flushed, so every line is still waiting.
        QCOMPARE(traffic.rowCount(), 0);
        QCOMPARE(heard, int(rig.port.written.size()) * 2);  // every poll was answered

        FrmTraffic* window = rig.openTraffic();
        // Opening the window shows all waiting lines without waiting for a batch time.
        QCOMPARE(rowsOf(window)->rowCount(), heard);  // at once, no batch waited for
        // The second-to-last row is the last command and the last row its reply, which starts with
        // the command's text.
        QCOMPARE(textAt(window, heard - 2), rig.port.written.last());
        QVERIFY(textAt(window, heard - 1).startsWith(rig.port.written.last()));
        pollsFor(true);
        if (QTest::currentTestFailed()) return;
        window->close();
        pollsFor(false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(traffic.rowCount() + traffic.waitingLines(), int(rig.port.written.size()) * 2);
    }

    void hidePollsCheckBox() {
        Rig rig;
        rig.connect();
        FrmTraffic* window = rig.openTraffic();
        rig.app.host.link.SendCommand("POS");
        // The reply to POS comes before the next command discards it.
        QTRY_COMPARE(linesTaken(window), 4);
        // STO X gets no reply, so the traffic grows by one line to five.
        rig.app.host.link.SendCommand("STO X");
        QTRY_COMPARE(texts(window), (QStringList{"VER", "VER KX4S2AU-V1.00    2 1", "POS",
                                                 "POS 000003E8 00000000", "STO X"}));
        auto* hide = window->findChild<QCheckBox*>("chkHidePolls");
        QVERIFY(hide && !hide->isChecked());
        // Checking hides the POS command and its reply, as polls.
        hide->click();
        // Compared without waiting: the filter applies as soon as the box is clicked.
        QCOMPARE(texts(window), (QStringList{"VER", "VER KX4S2AU-V1.00    2 1", "STO X"}));
        hide->click();
        // Unchecking brings back all five lines.
        QCOMPARE(rowsOf(window)->rowCount(), 5);
    }

    void pauseHoldsLinesAndClearEmpties() {
        Rig rig;
        rig.connect();
        FrmTraffic* window = rig.openTraffic();
        QTRY_COMPARE(rowsOf(window)->rowCount(), 2);
        auto* pause = window->findChild<QPushButton*>("cmdPause");
        // While paused, lines are still taken but held back from the grid.
        pause->click();
        rig.app.host.link.SendCommand("STO X");
        QTRY_COMPARE(trafficOf(window)->waitingLines(), 1);
        trafficOf(window)->flush();  // what the batch timer does
        // Flushing while paused leaves the held line waiting, so the grid stays at 2.
        QCOMPARE(rowsOf(window)->rowCount(), 2);
        pause->click();
        // Resuming shows the held STO X: 2 plus 1.
        QTRY_COMPARE(rowsOf(window)->rowCount(), 3);
        window->findChild<QPushButton*>("cmdClear")->click();
        // Clear empties the grid at once, without waiting.
        QCOMPARE(rowsOf(window)->rowCount(), 0);
    }

    void saveWritesTheFile_data() {
        QTest::addColumn<bool>("hidePolls");
        QTest::addColumn<QStringList>("endings");
        // Each row gives the text each saved line must end with, after the file's header line.
        QTest::newRow("with polls") << false
                                    << QStringList{"VER", "VER KX4S2AU-V1.00    2 1", "POS",
                                                   "POS 000003E8 00000000", "STO X"};
        QTest::newRow("as shown without polls")
            << true << QStringList{"VER", "VER KX4S2AU-V1.00    2 1", "STO X"};
    }

    void saveWritesTheFile() {
        QFETCH(bool, hidePolls);
        QFETCH(QStringList, endings);
        Rig rig;
        rig.connect();
        FrmTraffic* window = rig.openTraffic();
        rig.app.host.link.SendCommand("POS");
        QTRY_COMPARE(linesTaken(window), 4);  // the reply to POS
        rig.app.host.link.SendCommand("STO X");
        QTRY_COMPARE(rowsOf(window)->rowCount(), 5);
        // In the second row the saved file holds only the lines the filter shows.
        if (hidePolls) window->findChild<QCheckBox*>("chkHidePolls")->click();

        QTemporaryDir dir;
        const QString path = dir.filePath("traffic.txt");
        // The dialog is found as a child of the window by its name dlgSave.
        window->findChild<QPushButton*>("cmdSave")->click();
        auto* dialog = window->findChild<QFileDialog*>("dlgSave");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->selectFile(path);
        // accept is virtual, so calling it through QDialog still runs the file dialog's own accept
        // and the save that follows it.
        static_cast<QDialog*>(dialog)->accept();  // the Save button of the dialog

        // The file is read right after accept returns, so the save has finished by then.
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), endings.size() + 1);  // a header, then one line a row
        for (int i = 0; i < endings.size(); ++i)
            QVERIFY2(lines.at(i + 1).endsWith(endings.at(i)), qPrintable(lines.at(i + 1)));
        QVERIFY2(lines.at(1).contains(" > ") && lines.at(2).contains(" < "),
                 qPrintable(lines.join('\n')));
        // A save that succeeds shows no message.
        QVERIFY(rig.prompter.shown.isEmpty());
    }

    void saveThatFailsIsTold() {
        Rig rig;
        // The window opens and saves without any connection.
        FrmTraffic* window = rig.openTraffic();
        rig.prompter.expect();
        // A missing folder makes SaveTo return false and show one message naming the path.
        QVERIFY(!window->SaveTo("/nonexistent-folder/traffic.txt"));
        QCOMPARE(rig.prompter.shown.size(), 1);
        QVERIFY(rig.prompter.shown.first().startsWith(
            "The traffic could not be saved to /nonexistent-folder/traffic.txt"));
    }

    void windowsAreMadeOnceAndHiddenOnClose() {
        Rig rig;
        rig.connect();
        FrmTraffic* traffic = rig.openTraffic();
        QTRY_COMPARE(rowsOf(traffic)->rowCount(), 2);
        traffic->close();
        QVERIFY(!traffic->isVisible());
        // A second trigger returns the same window instead of making another.
        QCOMPARE(rig.openTraffic(), traffic);
        QCOMPARE(rig.main().findChildren<FrmTraffic*>().size(), 1);
        // Closing hides the window but keeps its lines.
        QCOMPARE(rowsOf(traffic)->rowCount(), 2);

        rig.main().menuConnectionCheck->trigger();
        auto* check = rig.main().findChild<FrmConnectionCheck*>("frmConnectionCheck");
        QVERIFY(check && check->isVisible());
        check->close();
        rig.main().menuConnectionCheck->trigger();
        QCOMPARE(rig.main().findChildren<FrmConnectionCheck*>().size(), 1);
        // Triggering again shows the one closed check window, not a new one.
        QVERIFY(check->isVisible());
    }

    void connectionCheckNamesThePortInUse() {
        Rig rig;
        // Only the port name is set; no connection is made.
        rig.app.host.link.setPortName("COM7");
        rig.main().menuConnectionCheck->trigger();
        auto* check = rig.main().findChild<FrmConnectionCheck*>("frmConnectionCheck");
        const QString report = check->findChild<QPlainTextEdit*>("txtReport")->toPlainText();
        // COM7 is reported with its device and marked configured because it is the link's port
        // name.
        QVERIFY2(report.contains("COM7: /dev/ttyUSB2 (configured)"), qPrintable(report));
    }

    void connectionCheckRefreshLooksAgain() {
        int checks = 0;
        // The function gives the report lines; the counter shows how many times the window asked
        // for them.
        FrmConnectionCheck window([&checks] {
            ++checks;
            return QStringList{"COM1: /dev/ttyS0 (configured)",
                               QString("  Check number %1.").arg(checks)};
        });
        auto* text = window.findChild<QPlainTextEdit*>("txtReport");
        QVERIFY(text->isReadOnly());
        QTest::mouseClick(window.findChild<QPushButton*>("cmdRefresh"), Qt::LeftButton);
        // After the first click the count is 1, so making the window did not ask; the lines are
        // joined with newlines.
        QCOMPARE(text->toPlainText(), QString("COM1: /dev/ttyS0 (configured)\n  Check number 1."));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdRefresh"), Qt::LeftButton);
        QCOMPARE(text->toPlainText(), QString("COM1: /dev/ttyS0 (configured)\n  Check number 2."));
    }

    // --port and --baud: start-up connects with them; a connection saves them
    // as any connection does; without one the saved port and rate stay.
    void commandLinePortAndRate_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("controllerRate");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("savedPort");
        QTest::addColumn<QString>("savedRate");
        // COM3 opens its device /dev/ttyS2; an answered connection saves COM3 and 38400.
        QTest::newRow("COM name, answered") << "COM3" << 38400 << "/dev/ttyS2"
                                            << "COM3"
                                            << "38400";
        // A device path is opened as given; the saved port stays COM2 while the rate becomes
        // 38400.
        QTest::newRow("device path, answered") << "/dev/pts/77" << 38400 << "/dev/pts/77"
                                               << "COM2"
                                               << "38400";
        // /dev/ttyUSB0 is the device of COM5, so the connection saves COM5.
        QTest::newRow("device of a port") << "/dev/ttyUSB0" << 38400 << "/dev/ttyUSB0"
                                          << "COM5"
                                          << "38400";
        // A controller rate of 0 means nothing answers; then COM2 and 9600 stay saved.
        QTest::newRow("no answer keeps the saved ones") << "COM3" << 0 << "/dev/ttyS2"
                                                        << "COM2"
                                                        << "9600";
    }

    void commandLinePortAndRate() {
        QFETCH(QString, port);
        QFETCH(int, controllerRate);
        QFETCH(QString, device);
        QFETCH(QString, savedPort);
        QFETCH(QString, savedRate);
        // Set before the Rig, so the Application is made with these saved values.
        AppSettings().setPortName("COM2");
        AppSettings().setBaudRate("9600");
        Rig rig;
        if (controllerRate == 0)
            rig.port.setResponder([](const QString&) { return QStringList{}; });
        else
            rig.port.setControllerRate(controllerRate);
        CommandLineOptions options;
        options.port = port;
        options.baudRate = "38400";
        // Run options must be given before Main(), which does the start-up connection.
        rig.app.setRunOptions(options);
        // The controller here answers only VER: the start-up upload fails; with no
        // answer at all the connection does.
        rig.prompter.expect();
        // Main() returns true whether or not the connection works.
        QVERIFY(rig.app.Main());
        // Probing starts with the port and rate of the command line.
        const qsizetype scanned = rig.port.openedRates.indexOf(38400);
        QVERIFY(scanned >= 0);
        // The device opened at the command line's rate is the one the row expects.
        QCOMPARE(rig.port.openedDevices.at(scanned), device);
        QCOMPARE(AppSettings().portName(), savedPort);
        QCOMPARE(AppSettings().baudRate(), savedRate);
        // No entry for the saved port is written to the Ports group, so no port is mapped to the
        // device used.
        QVERIFY(!AppSettings().contains("Ports", savedPort));
    }
};

QTEST_MAIN(TestToolsWindows)
#include "tst_tools_windows.moc"

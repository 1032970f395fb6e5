// File > "Compare with Controller..." on the program against the simulator,
// through the real port: a saved file compares equal; after one parameter and
// one program register were changed on the controller the window shows
// exactly those two lines, read without a single write; "Download this file"
// makes them equal again; a file of the other model is refused before any
// register is read.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "HostOnSim.h"
#include "app/ui/FileMenu.h"
#include "base/Messages.h"
#include "files/ui/DataFiles.h"
#include "files/ui/FrmCompare.h"
#include "operation/ui/FrmMain.h"

using kx4test::HostOnSim;

namespace {

// Joins the four columns of each top-level row with '|': axis, name, file value and controller
// value.
QStringList windowLines(const kx4::FrmCompare* window) {
    QStringList lines;
    for (int i = 0; i < window->lstDifferences->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window->lstDifferences->topLevelItem(i);
        lines << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|');
    }
    return lines;
}

// Counts only the entries from index from onward, so traffic logged before that point is left out.
int countFrom(const QStringList& log, qsizetype from, const QRegularExpression& pattern) {
    int n = 0;
    for (qsizetype i = from; i < log.size(); ++i) n += pattern.match(log[i]).hasMatch();
    return n;
}

// Writes registers through the program's own link, as a service tool would.
bool changeController(kx4::Host& host, const QStringList& writes) {
    // Polling is paused so that these writes do not interleave with the poller's traffic. It is
    // resumed even after a failure. Through the && short circuit, the first write that is not
    // Answered skips all the later ones, and each write expects an answer starting with its own
    // first three characters, such as "IHS".
    host.poller.PausePolling();
    bool answered = true;
    for (const QString& line : writes)
        answered = answered && host.registers.Transact(line, {line.left(3)}, nullptr) ==
                                   kx4::RegisterTransactions::Outcome::Answered;
    host.poller.ResumePolling();
    return answered;
}

}  // namespace

class TestE2eCompareWindow : public QObject {
    Q_OBJECT
private slots:
    void changedControllerShowsTwoLines();
    void otherModelReadsNothing();
};

void TestE2eCompareWindow::changedControllerShowsTwoLines() {
    HostOnSim rig;
    QVERIFY(rig.start());
    kx4::FileMenu& menu = rig.app->fileMenu();
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4compare-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("setup.kxd"));
    // The chooser returns this one path for every mode, so both the save and the later compare use
    // the same file without a dialog.
    menu.dataFiles().setChooser([&path](kx4::DataFiles::Mode, const QString&) { return path; });
    // The file is saved from the controller as it stands, so the first compare shows no
    // difference.
    QVERIFY(menu.dataFiles().SaveDataFile());

    auto* item = rig.app->frmMain().findChild<QAction*>("menuCompare");
    QVERIFY(item);
    QCOMPARE(item->text(), "&Compare with Controller...");
    item->trigger();
    QVERIFY(menu.compareWindow());
    QCOMPARE(menu.compareWindow()->lblSummary->text(),
             "The file and the controller hold the same settings and programs.");
    menu.compareWindow()->close();

    // Speed multiplier 30 (16-bit register E6); X program register 1 TIM 1400.
    QVERIFY(changeController(rig.app->host, {"IHS XE6,001E", "IXS X1,C8000578"}));
    // The log size taken here is the starting point, so only the compare's own traffic is counted.
    const qsizetype from = rig.sim.logLines().size();
    menu.compareWithController();
    kx4::FrmCompare* window = menu.compareWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(windowLines(window),
             (QStringList{"X|Speed Multiplier|10|30", "X|program row 1|(free)|TIM 1,400"}));
    const QStringList log = rig.sim.logLines();
    // The compare reads the registers a fixed number of times and sends no IXS or IHS write.
    QCOMPARE(countFrom(log, from, QRegularExpression("^< IXR [XY][0-9A-F]+$")), 2 * (14 + 64));
    QCOMPARE(countFrom(log, from, QRegularExpression("^< I[XH]S ")), 0);
    QCOMPARE(rig.prompter.shown, QStringList());

    // "Download this file" writes the file to the controller and closes the window, so a fresh
    // compare shows the two equal again.
    QTest::mouseClick(window->cmdDownloadFile, Qt::LeftButton);
    QTRY_VERIFY(!menu.compareWindow());
    menu.compareWithController();
    QVERIFY(menu.compareWindow());
    QCOMPARE(menu.compareWindow()->lblSummary->text(),
             "The file and the controller hold the same settings and programs.");
    QCOMPARE(rig.prompter.shown, QStringList());
}

void TestE2eCompareWindow::otherModelReadsNothing() {
    HostOnSim rig;
    QVERIFY(rig.start());
    kx4::FileMenu& menu = rig.app->fileMenu();
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4compare-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("other.kxd"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "# KX4S1A-V1.00 Data File   11-Dec-26  09:05\r\n# X axis\r\n# MODE\r\n"
            "1/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0\r\n");
    }
    menu.dataFiles().setChooser([&path](kx4::DataFiles::Mode, const QString&) { return path; });
    const qsizetype from = rig.sim.logLines().size();
    // The prompter is told that one message is expected, and the check below confirms it is
    // LoadMessage(150).
    rig.prompter.expect();
    menu.compareWithController();
    QCOMPARE(rig.prompter.shown, QStringList{kx4::LoadMessage(150)});
    QVERIFY(!menu.compareWindow());
    // No register read or write reaches the simulator: the file is refused before the compare
    // starts, and no window opens.
    QCOMPARE(countFrom(rig.sim.logLines(), from, QRegularExpression("^< I[XH][RS] ")), 0);
}

QTEST_MAIN(TestE2eCompareWindow)
#include "tst_e2e_compare_window.moc"

// The compare window driven through its controls: one line per difference
// with file and controller side by side, the filter to parameters or
// programs, the buttons that take one side, and equal data in one line.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "files/ui/FrmCompare.h"

using kx4::DataDifference;
using kx4::FrmCompare;

namespace {

QList<DataDifference> someDifferences() {
    // Three parameters and two program rows across both axes. The last two strings are the two
    // sides shown in the list's third and fourth columns.
    return {
        {DataDifference::Parameter, kx4::X, "Limit Stop Mode", "Slow", "Instant"},
        {DataDifference::Parameter, kx4::X, "Speed Multiplier", "25", "30"},
        {DataDifference::Parameter, kx4::Y, "Home Search Offset", "-12.5", "100"},
        {DataDifference::Program, kx4::X, "program row 1", "TIM 1,500", "TIM 1,400"},
        {DataDifference::Program, kx4::Y, "program row 0", "INC -500 2 0 0", "(free)"},
    };
}

// The lines the list shows now, its columns joined by "|".
QStringList shownLines(const QTreeWidget* list) {
    QStringList lines;
    // Filtering hides items rather than removing them, so hidden items are skipped here.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->isHidden()) continue;
        QStringList cells;
        // The kind of a difference is not a column. Only axis, name and the two sides appear.
        for (int c = 0; c < list->columnCount(); ++c) cells << item->text(c);
        lines << cells.join('|');
    }
    return lines;
}

}  // namespace

class TestFrmCompare : public QObject {
    Q_OBJECT
private slots:
    void filterShowsOneKind_data();
    void filterShowsOneKind();
    void buttonsTakeOneSide_data();
    void buttonsTakeOneSide();
    void equalDataSaysSoInOneLine();
};

void TestFrmCompare::filterShowsOneKind_data() {
    // Each Down press moves the filter one entry: 0 shows all, 1 shows parameters, 2 shows
    // programs. The rows keep their order from someDifferences.
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("all") << 0
                         << QStringList{"X|Limit Stop Mode|Slow|Instant",
                                        "X|Speed Multiplier|25|30",
                                        "Y|Home Search Offset|-12.5|100",
                                        "X|program row 1|TIM 1,500|TIM 1,400",
                                        "Y|program row 0|INC -500 2 0 0|(free)"};
    QTest::newRow("parameters") << 1
                                << QStringList{"X|Limit Stop Mode|Slow|Instant",
                                               "X|Speed Multiplier|25|30",
                                               "Y|Home Search Offset|-12.5|100"};
    QTest::newRow("programs") << 2
                              << QStringList{"X|program row 1|TIM 1,500|TIM 1,400",
                                             "Y|program row 0|INC -500 2 0 0|(free)"};
}

void TestFrmCompare::filterShowsOneKind() {
    QFETCH(int, downPresses);
    QFETCH(QStringList, lines);
    FrmCompare window("/tmp/setup.kxd", someDifferences());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The summary names the file without its folder and counts every difference, whatever the
    // filter.
    QCOMPARE(window.lblSummary->text(), "5 differences between setup.kxd and the controller.");
    window.cboFilter->setFocus();
    // Key presses on the focused combo box change the filter the way a user would.
    for (int i = 0; i < downPresses; ++i) QTest::keyClick(window.cboFilter, Qt::Key_Down);
    QCOMPARE(shownLines(window.lstDifferences), lines);
    // Back to everything.
    for (int i = 0; i < downPresses; ++i) QTest::keyClick(window.cboFilter, Qt::Key_Up);
    QCOMPARE(shownLines(window.lstDifferences).size(), 5);

    // A picture is saved only when the variable is set, and only for the unfiltered row.
    const QString picture = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!picture.isEmpty() && downPresses == 0)
        QVERIFY(window.grab().save(picture + "/compare.png"));
}

void TestFrmCompare::buttonsTakeOneSide_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("download");
    QTest::newRow("download this file") << "cmdDownloadFile" << true;
    QTest::newRow("open controller data") << "cmdOpenController" << false;
}

void TestFrmCompare::buttonsTakeOneSide() {
    QFETCH(QString, button);
    QFETCH(bool, download);
    FrmCompare window("/tmp/setup.kxd", someDifferences());
    // The spies count each signal, so the test can check that exactly one was sent.
    QSignalSpy downloads(&window, &FrmCompare::downloadFileAsked);
    QSignalSpy uploads(&window, &FrmCompare::openControllerAsked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(downloads.size(), download ? 1 : 0);
    QCOMPARE(uploads.size(), download ? 0 : 1);
    // Either button closes the window after sending its signal.
    QVERIFY(!window.isVisible());
}

void TestFrmCompare::equalDataSaysSoInOneLine() {
    // An empty list of differences replaces the list with one sentence.
    FrmCompare window("/tmp/setup.kxd", {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.lblSummary->text(),
             "The file and the controller hold the same settings and programs.");
    QVERIFY(!window.lstDifferences->isVisible());
    // The filter is disabled when there is nothing to filter.
    QVERIFY(!window.cboFilter->isEnabled());
    // Close shuts the window without sending either signal.
    QTest::mouseClick(window.cmdClose, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// The window under test needs a full widget application.
QTEST_MAIN(TestFrmCompare)
#include "tst_frm_compare.moc"

// The editor's Edit menu and grid keys on the real window: which rows are
// sent, when the notice shows, and the refusals. The block arithmetic itself
// is tested on the table alone (tst_program_table).
#include <QLabel>
#include <QtTest>

#include "PrgEditRig.h"
#include "TestEnv.h"
#include "program/ui/FrmEditMsg.h"
#include "program/ui/PrgBlockEdits.h"

using namespace kx4;

class TestPrgBlockEdits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void cutSendsTheEmptiedRowsAndPasteRestoresThem();
    void noticeShowsForMoreThanFourRows();
    void noticeIsAWindowThatReadsAsActive();
    void pendingEditsRefuseEveryCommand();
    void insertCancelledAtItsQuestionChangesNothing();
    void deleteOffLineMarksOnlyTheMovedHalf();
    void gridDeleteKeyMovesTheYHalfAndSendsIt();
};

namespace {

// Fills registers first to last inclusive: X gets a JMP whose data is the register's own number,
// and Y gets "TIM 7".
void fillJumps(ProgramTable& table, int first, int last) {
    for (int reg = first; reg <= last; ++reg) {
        table.setRow(X, reg, {"JMP", QString::number(reg), "", "", "", ""}, 6);
        table.setRow(Y, reg, {"TIM", "7", "", "", "", ""}, 5);
    }
}

}  // namespace

// Cutting X rows 3 to 5 empties only the X cells; column 7 of the same rows still reads "TIM".
// Each emptied register goes out as one "IXS X<reg>,FFFFFFFF" line, and three rows are too few for
// the notice.
void TestPrgBlockEdits::cutSendsTheEmptiedRowsAndPasteRestoresThem() {
    PrgEditRig rig;
    fillJumps(rig.table(), 3, 5);
    // The corners are given lower right first, but the block still covers rows 3 to 5 and columns
    // 1 to 6.
    rig.selectBlock(5, 6, 3, 1);  // from the lower right corner
    // Drops the lines already sent, so the next comparison sees only what the cut sends.
    rig.takeWritten();
    rig.trigger("menuEdit_0");
    for (int reg = 3; reg <= 5; ++reg) {
        QCOMPARE(rig.table().cell(reg, 1), QString());
        QCOMPARE(rig.table().cell(reg, 7), QString("TIM"));
    }
    QCOMPARE(rig.takeWritten(),
             (QStringList{"IXS X3,FFFFFFFF", "IXS X4,FFFFFFFF", "IXS X5,FFFFFFFF"}));
    QVERIFY(!rig.window().blockEdits().notice());

    rig.selectBlock(20, 1, 22, 6);
    rig.trigger("menuEdit_2");
    QCOMPARE(rig.table().cell(21, 1), QString("JMP"));
    QCOMPARE(rig.table().cell(21, 2), QString("4"));
    // Registers 20 to 22 are written in hex as X14 to X16, and row 21 holds the second pasted row,
    // register 4's "JMP 4".
    QCOMPARE(rig.takeWritten(),
             (QStringList{"IXS X14,C5000003", "IXS X15,C5000004", "IXS X16,C5000005"}));
    // The edit lines show the grid's current register again, and the windows are back.
    QCOMPARE(rig.window().mEditRegNo, 20);
    QCOMPARE(rig.window().cmbSet[0]->currentText(), QString("JMP"));
    QVERIFY(rig.window().isEnabled());
}

void TestPrgBlockEdits::noticeShowsForMoreThanFourRows() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 4);
    QStringList seen;
    // The hook runs as each line is sent, so it records the notice as it is at that moment.
    rig.controller.onCommand = [&](const QString& line) {
        FrmEditMsg* notice = rig.window().blockEdits().notice();
        if (notice && notice->isVisible())
            seen << line + " " + notice->lblReg->text() + " " +
                        (notice->Label1->isVisible() ? notice->Label1->text() : "-");
    };
    rig.selectBlock(0, 1, 4, 1);
    rig.trigger("menuEdit_0");
    // For the five rows, lblReg follows the register being sent, and Label1 shows "Cut  &" on
    // every row but the last, where it is hidden.
    QCOMPARE(seen, (QStringList{"IXS X0,FFFFFFFF 0 Cut  &", "IXS X1,FFFFFFFF 1 Cut  &",
                                "IXS X2,FFFFFFFF 2 Cut  &", "IXS X3,FFFFFFFF 3 Cut  &",
                                "IXS X4,FFFFFFFF 4 -"}));
    QCOMPARE(rig.window().blockEdits().notice()->Label2->text(),
             QString::fromUtf8("Re-DownLoading \uFF65\uFF65\uFF65\uFF65"));
    // The notice stays in existence after the cut but is hidden once the rows are sent.
    QVERIFY(!rig.window().blockEdits().notice()->isVisible());
}

// The editor is disabled while the rows go out; the notice is a window of its
// own, not drawn disabled with it.
void TestPrgBlockEdits::noticeIsAWindowThatReadsAsActive() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 4);
    QStringList seen;
    rig.controller.onCommand = [&](const QString&) {
        FrmEditMsg* notice = rig.window().blockEdits().notice();
        if (!notice || !notice->isVisible()) return;
        seen << QStringLiteral("editor %1, notice %2 %3")
                    .arg(rig.window().isEnabled() ? "enabled" : "disabled")
                    .arg(notice->isWindow() && !notice->parentWidget() ? "window" : "child")
                    .arg(notice->isEnabled() && notice->lblReg->isEnabled() ? "enabled"
                                                                            : "disabled");
        // Only the first send is saved as a picture, and only when the variable is set.
        const QString picture = qEnvironmentVariable("KX4_IMAGE_DIR");
        if (!picture.isEmpty() && seen.size() == 1)
            notice->grab().save(picture + QStringLiteral("/edit-notice.png"));
    };
    rig.selectBlock(0, 1, 4, 1);
    rig.trigger("menuEdit_0");
    QCOMPARE(seen.size(), 5);
    QCOMPARE(seen.first(), QString("editor disabled, notice window enabled"));
    // removeDuplicates() returns how many it removed; 4 of 5 means every send saw the same state
    // as the first.
    QCOMPARE(seen.removeDuplicates(), 4);
}

void TestPrgBlockEdits::pendingEditsRefuseEveryCommand() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 2);
    // Choosing TIM in the first edit box leaves the current register being edited, and this is
    // what makes each command refuse.
    PrgEditRig::choose(rig.window().cmbSet[0], "TIM");
    const ProgramTable::Cells before = rig.table().cells();
    rig.selectBlock(0, 1, 2, 11);
    rig.takeWritten();
    for (const char* item : {"menuEdit_0", "menuEdit_4", "menuEdit_5"}) {
        rig.prompter.expect();
        rig.trigger(item);
    }
    // Each of the three menu items shows the prompt once, and none of them changes the table or
    // sends anything.
    QCOMPARE(rig.prompter.shown.size(), 3);
    QCOMPARE(rig.prompter.shown.first(),
             QString("Present Register is Editing. Push \"Enter\" or \"Reset\" Button."));
    QVERIFY(rig.table().cells() == before);
    QVERIFY(rig.takeWritten().isEmpty());
}

void TestPrgBlockEdits::insertCancelledAtItsQuestionChangesNothing() {
    PrgEditRig rig;
    fillJumps(rig.table(), 10, 10);
    // END in register 63 gives the last register data. Inserting at 10 would push it out, so the
    // question is asked first.
    rig.table().setCell(63, 1, "END");
    const ProgramTable::Cells before = rig.table().cells();
    rig.selectBlock(10, 2, 10, 2);
    rig.prompter.answers = {Answer::Cancel};
    rig.takeWritten();
    rig.trigger("menuEdit_5");
    QCOMPARE(rig.prompter.shown, QStringList{"May I delete the last data?"});
    QVERIFY(rig.table().cells() == before);
    QVERIFY(rig.takeWritten().isEmpty());
    QVERIFY(rig.window().isEnabled());
}

void TestPrgBlockEdits::deleteOffLineMarksOnlyTheMovedHalf() {
    // This rig sends nothing: the delete changes only the table and the marks.
    PrgEditRig rig("KX4S2AU", false);
    fillJumps(rig.table(), 10, 12);
    rig.selectBlock(10, 1, 10, 3);
    rig.trigger("menuEdit_4");
    // Register 10 now holds register 11's JMP 11, and register 12's X cells are left empty. Only
    // the X axis is marked as changed.
    QCOMPARE(rig.table().cell(10, 2), QString("11"));
    QCOMPARE(rig.table().cell(12, 1), QString());
    QCOMPARE(rig.programs.marks.dirtyAxes(), (AxisFlags{true, false}));
    QVERIFY(!rig.window().blockEdits().notice());
    QVERIFY(rig.takeWritten().isEmpty());
}

void TestPrgBlockEdits::gridDeleteKeyMovesTheYHalfAndSendsIt() {
    PrgEditRig rig;
    fillJumps(rig.table(), 10, 11);
    rig.table().setCell(11, 8, "9");
    rig.selectBlock(10, 8, 10, 8);
    rig.takeWritten();
    QTableView* grid = rig.window().MSFlexGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete on a Y cell moves register 11's Y row up into 10 and empties 11's Y cells, while X
    // row 10 keeps its JMP.
    QCOMPARE(rig.table().cell(10, 8), QString("9"));
    QCOMPARE(rig.table().cell(11, 7), QString());
    QCOMPARE(rig.table().cell(10, 1), QString("JMP"));
    const QStringList written = rig.takeWritten();
    // The rows from register 10 through 63 are sent: 63 - 10 + 1 = 54 lines, from YA to Y3F in
    // hex, and none for X.
    QCOMPARE(written.size(), 54);
    QCOMPARE(written.first(), QString("IXS YA,C8000009"));
    QCOMPARE(written.last(), QString("IXS Y3F,FFFFFFFF"));
    QVERIFY(written.filter("IXS X").isEmpty());
}

QTEST_MAIN(TestPrgBlockEdits)
#include "tst_prg_block_edits.moc"

// Undo and redo in the program editor, on the real window: each kind of edit
// is one step with its name in the menu, undo and redo put the table back and
// forth without writing to the controller, and an undo marks the axes it
// changed, so the exit prompt and the download know.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "PrgEditRig.h"
#include "TestEnv.h"
#include "program/ui/ProgramUndo.h"

using namespace kx4;

namespace {

void fillJumps(ProgramTable& table, int first, int last) {
    for (int reg = first; reg <= last; ++reg) {
        table.setRow(X, reg, {"JMP", QString::number(reg), "", "", "", ""}, 6);
        table.setRow(Y, reg, {"TIM", "7", "", "", "", ""}, 5);
    }
}

enum class Edit { CutX, PasteFour, DeleteY, Insert, StoreRow };

QAction* action(PrgEditRig& rig, const char* name) {
    return rig.window().findChild<QAction*>(name);
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class TestProgramUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void eachEditIsOneStep_data();
    void eachEditIsOneStep();
    void undoAndRedoInTheEditMenu();
    void editThatChangesNothingLeavesNoStep();
    void ctrlZOnTheGridUndoes();
    void loadedProgramsStartANewHistory();
};

void TestProgramUndo::eachEditIsOneStep_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<AxisFlags>("marked");
    QTest::newRow("cut of X cells") << Edit::CutX << "Undo Cut 3 rows" << AxisFlags{true, false};
    QTest::newRow("paste of four rows")
        << Edit::PasteFour << "Undo Paste 4 rows" << AxisFlags{true, true};
    QTest::newRow("delete of a Y row")
        << Edit::DeleteY << "Undo Delete 1 row" << AxisFlags{false, true};
    QTest::newRow("insert of two rows")
        << Edit::Insert << "Undo Insert 2 rows" << AxisFlags{true, true};
    QTest::newRow("a row stored from the edit lines")
        << Edit::StoreRow << "Undo Edit row 4" << AxisFlags{true, false};
}

void TestProgramUndo::eachEditIsOneStep() {
    QFETCH(Edit, edit);
    QFETCH(QString, undoText);
    QFETCH(AxisFlags, marked);
    PrgEditRig rig;  // on line: every edit is written as it is made
    fillJumps(rig.table(), 0, 9);
    const ProgramTable::Cells before = rig.table().cells();
    switch (edit) {
        case Edit::CutX:
            rig.selectBlock(3, 1, 5, 6);
            rig.trigger("menuEdit_0");
            break;
        case Edit::PasteFour:
            rig.selectBlock(0, 1, 3, 11);
            rig.trigger("menuEdit_1");  // copy
            rig.selectBlock(20, 1, 23, 11);
            rig.trigger("menuEdit_2");
            break;
        case Edit::DeleteY:
            rig.selectBlock(2, 7, 2, 9);
            rig.trigger("menuEdit_4");
            break;
        case Edit::Insert:
            rig.selectBlock(1, 1, 2, 11);
            rig.prompter.expect();  // the last rows drop off: Ok
            rig.trigger("menuEdit_5");
            break;
        case Edit::StoreRow:
            rig.selectRegister(4);
            PrgEditRig::choose(rig.window().cmbSet[0], "TIM");
            PrgEditRig::type(rig.window().txtData[0], "1500");
            rig.enter();
            break;
    }
    const ProgramTable::Cells after = rig.table().cells();
    QVERIFY(after != before);
    QAction* undo = action(rig, "menuUndo");
    QAction* redo = action(rig, "menuRedo");
    QVERIFY(undo && redo);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), undoText);
    QVERIFY(!redo->isEnabled());
    // What the edit wrote is in the controller now.
    rig.programs.marks.setDirtyAxes({false, false});
    rig.takeWritten();

    undo->trigger();
    QVERIFY(rig.table().cells() == before);
    QCOMPARE(rig.programs.marks.dirtyAxes(), marked);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), "Redo" + undoText.mid(4));

    rig.programs.marks.setDirtyAxes({false, false});
    redo->trigger();
    QVERIFY(rig.table().cells() == after);
    QCOMPARE(rig.programs.marks.dirtyAxes(), marked);
    QVERIFY(rig.window().isEnabled());
    // Neither wrote anything; polls aside, the controller heard nothing.
    for (const QString& line : rig.takeWritten())
        QVERIFY2(!line.startsWith("IXS") && !line.startsWith("IHS"), qPrintable(line));
}

void TestProgramUndo::undoAndRedoInTheEditMenu() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 3);
    const ProgramTable::Cells before = rig.table().cells();
    rig.selectBlock(0, 1, 1, 11);
    rig.trigger("menuEdit_4");
    const ProgramTable::Cells deleted = rig.table().cells();
    QVERIFY(deleted != before);
    FrmPrgEdit& w = rig.window();
    QAction* undo = action(rig, "menuUndo");
    QAction* redo = action(rig, "menuRedo");
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    QCOMPARE(redo->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    QVERIFY(w.actions().contains(undo) && w.actions().contains(redo));
    undo->trigger();
    QVERIFY(rig.table().cells() == before);
    redo->trigger();
    QVERIFY(rig.table().cells() == deleted);
    // The Edit menu shows the steps above its own items.
    auto* menu = w.findChild<QMenu*>("menuEditTop");
    QCOMPARE(menu->actions().value(0)->objectName(), QString("menuUndo"));
    QCOMPARE(menu->actions().value(1)->objectName(), QString("menuRedo"));
    const QString picture = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!picture.isEmpty()) {
        menu->popup(w.mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        menu->grab().save(picture + "/program-edit-menu.png");
        menu->close();
    }
}

void TestProgramUndo::editThatChangesNothingLeavesNoStep() {
    PrgEditRig rig;
    rig.selectBlock(30, 1, 31, 11);  // empty rows
    rig.trigger("menuEdit_0");
    QVERIFY(!action(rig, "menuUndo")->isEnabled());
}

// The keys as the operator presses them, with the grid focused in the active
// window; the grid keeps no Ctrl+Z of its own.
void TestProgramUndo::ctrlZOnTheGridUndoes() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 3);
    const ProgramTable::Cells before = rig.table().cells();
    FrmPrgEdit& w = rig.window();
    rig.selectBlock(0, 1, 1, 11);
    rig.trigger("menuEdit_4");
    const ProgramTable::Cells deleted = rig.table().cells();
    // The notice window of the writes came and went; the offscreen platform
    // has no window manager to hand the activation back.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.MSFlexGrid1->setFocus();
    QTest::keySequence(w.MSFlexGrid1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(rig.table().cells() == before);
    QTest::keySequence(w.MSFlexGrid1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QVERIFY(rig.table().cells() == deleted);
    QTest::keySequence(w.MSFlexGrid1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(w.MSFlexGrid1, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(rig.table().cells() == deleted);
}

// An upload or a data file replaces the table: an undo would bring back rows
// of another program, so the history ends there.
void TestProgramUndo::loadedProgramsStartANewHistory() {
    PrgEditRig rig;
    fillJumps(rig.table(), 0, 3);
    rig.selectBlock(0, 1, 1, 11);
    rig.trigger("menuEdit_4");
    QAction* undo = action(rig, "menuUndo");
    QVERIFY(undo->isEnabled());
    rig.programs.storeUploadedAxis(rig.state(), X, ProgramUploadTable{});
    QVERIFY(!undo->isEnabled());
    QVERIFY(!action(rig, "menuRedo")->isEnabled());
}

QTEST_MAIN(TestProgramUndo)
#include "tst_program_undo.moc"

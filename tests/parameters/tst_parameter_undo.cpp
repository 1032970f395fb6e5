// Undo and redo in the parameter window, on the real window: an accepted
// entry and a choice are each one step with its name in the Edit menu; undo
// and redo put the host's copy back and forth, show it in the boxes, mark the
// axis changed and write nothing to the controller.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "ParamRig.h"
#include "TestEnv.h"

using namespace kx4;
using namespace kx4test;

class TestParameterUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void eachAcceptedChangeIsOneStep_data();
    void eachAcceptedChangeIsOneStep();
    void uploadAndFileStartANewHistory();
};

void TestParameterUndo::eachAcceptedChangeIsOneStep_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("limit stop mode X") << "cmbModeXaxis_0" << int(X) << "Undo X mode 1";
    QTest::newRow("DCC level Y") << "cmbHomeYaxis_11" << int(Y) << "Undo Y home search 12";
    QTest::newRow("drive speed 2 Y") << "txtParaYaxis_5" << int(Y) << "Undo Y parameter 6";
}

void TestParameterUndo::eachAcceptedChangeIsOneStep() {
    QFETCH(QString, control);
    QFETCH(int, axis);
    QFETCH(QString, undoText);
    ParamRig rig(true);  // on line: the change itself is written
    rig.parameters.setPackedRegistersKnown();
    FrmParameter& w = *rig.window;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* combo = w.findChild<QComboBox*>(control);
    auto* edit = w.findChild<QLineEdit*>(control);
    const auto shown = [&] { return combo ? combo->currentText() : edit->text(); };
    const QString before = shown();
    if (combo) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    } else {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "222");
        QTest::keyClick(edit, Qt::Key_Return);
    }
    const QString after = shown();
    QVERIFY(after != before);
    QAction* undo = w.findChild<QAction*>("menuUndo");
    QAction* redo = w.findChild<QAction*>("menuRedo");
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), undoText);
    QTest::qWait(100);
    rig.takeWritten();  // the change itself
    rig.parameters.setChanged({false, false});

    // A list takes Ctrl+Z from the keyboard; a text box keeps it for its own
    // typing, as every text box does, and the menu item serves there.
    if (combo)
        QTest::keySequence(combo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    else
        undo->trigger();
    QCOMPARE(shown(), before);
    QCOMPARE(rig.parameters.changedAxes()[axis], true);
    QCOMPARE(rig.parameters.changedAxes()[1 - axis], false);
    redo->trigger();
    QCOMPARE(shown(), after);
    QTest::qWait(100);
    QCOMPARE(rig.takeWritten(), QStringList());
    const QString picture = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!picture.isEmpty() && combo) w.grab().save(picture + "/parameter-window.png");
}

void TestParameterUndo::uploadAndFileStartANewHistory() {
    ParamRig rig(false);
    FrmParameter& w = *rig.window;
    QAction* undo = w.findChild<QAction*>("menuUndo");
    auto edit = [&, speed = 330]() mutable {
        auto* box = w.findChild<QLineEdit*>("txtParaXaxis_5");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(++speed));
        QTest::keyClick(box, Qt::Key_Return);
        return undo->isEnabled();
    };
    QVERIFY(edit());
    rig.parameters.takeUpload(Y, ParamRegisterTable{});
    QVERIFY(!undo->isEnabled());
    QVERIFY(edit());
    rig.parameters.takeFile();
    QVERIFY(!undo->isEnabled());
}

QTEST_MAIN(TestParameterUndo)
#include "tst_parameter_undo.moc"

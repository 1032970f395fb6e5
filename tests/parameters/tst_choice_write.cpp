// One choice changed on line writes its packed register; while the host's
// copy of that register is not known to match the controller's, the register
// is read first, so the settings the operator did not touch keep the
// controller's values.
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include "ParamRig.h"
#include "TestEnv.h"
#include "base/Messages.h"

using namespace kx4;
using namespace kx4test;

namespace {

struct ChoiceRig : ParamRig {
    ChoiceRig() : ParamRig(true) {
        host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        // The controller's X mode register: both limit inputs active high,
        // slow-down stop, servo alarm on; its home register 0x081B.
        controller.setReg('X', 0x72, 0x00000013);
        controller.setReg('X', 0x78, 0x081B0014);
    }
    QComboBox* combo(const QString& name) { return window->findChild<QComboBox*>(name); }
    // A key on the focused box, as the operator chooses.
    void choose(const QString& name, Qt::Key key) {
        QComboBox* box = combo(name);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        box->setFocus();
        QTest::keyClick(box, key);
    }
};

}  // namespace

class TestChoiceWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void unknownRegisterIsReadFirst_data();
    void unknownRegisterIsReadFirst();
    void unreadableRegisterIsNotWritten();
    void choicesMadeDuringAWriteAreAllKept();
    void linkComingUpForgetsWhatWasKnown();
};

void TestChoiceWrite::unknownRegisterIsReadFirst_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("untouched");  // a box of the register the write must keep
    QTest::addColumn<int>("untouchedItem");
    QTest::newRow("Z signal level")
        << "cmbHomeXaxis_15" << int(Qt::Key_Down) << QStringList{"IXR X72", "IHS XE4,0413", "SET X"}
        << "cmbModeXaxis_0" << 1;
    QTest::newRow("mode bit 2") << "cmbModeXaxis_2" << int(Qt::Key_Down)
                                << QStringList{"IXR X72", "IHS XE4,0017", "SET X"}
                                << "cmbModeXaxis_1" << 1;
    QTest::newRow("step 2 direction")
        << "cmbHomeXaxis_3" << int(Qt::Key_Up) << QStringList{"IXR X78", "IHS XF1,0813", "SET X"}
        << "cmbHomeXaxis_0" << 1;
}

void TestChoiceWrite::unknownRegisterIsReadFirst() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, lines);
    QFETCH(QString, untouched);
    QFETCH(int, untouchedItem);
    ChoiceRig rig;
    rig.choose(control, Qt::Key(key));
    QCOMPARE(rig.takeWritten(), lines);
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.combo(untouched)->currentIndex(), untouchedItem);

    // Known now: the next choice writes at once.
    rig.choose(control, Qt::Key(key == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up));
    const QStringList again = rig.takeWritten();
    QCOMPARE(again.size(), 2);
    QVERIFY(again[0].startsWith(QStringLiteral("IHS X")));
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, false}));
}

void TestChoiceWrite::unreadableRegisterIsNotWritten() {
    ChoiceRig rig;
    rig.controller.silentFor = {QStringLiteral("IXR X72")};
    rig.prompter.expect();
    rig.choose(QStringLiteral("cmbModeXaxis_2"), Qt::Key_Down);
    QCOMPARE(rig.takeWritten(), QStringList(3, QStringLiteral("IXR X72")));
    QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(151)});
    QCOMPARE(rig.controller.reg('X', 0x72), 0x00000013u);
    // The operator's choice stays, to be saved or downloaded later.
    QCOMPARE(rig.combo(QStringLiteral("cmbModeXaxis_2"))->currentIndex(), 1);
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{true, false}));
}

// Two settings of the unknown mode register chosen while another write waits:
// the read that comes first must keep both, not only the newer one.
void TestChoiceWrite::choicesMadeDuringAWriteAreAllKept() {
    ChoiceRig rig;
    rig.controller.silentFor = {QStringLiteral("IHS XF1")};
    QComboBox* inpositionEnable = rig.combo(QStringLiteral("cmbModeXaxis_2"));
    QComboBox* inpositionLevel = rig.combo(QStringLiteral("cmbModeXaxis_3"));
    const auto chooseLater = [](int ms, QComboBox* box) {
        QTimer::singleShot(ms, box, [box] {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        });
    };
    chooseLater(30, inpositionEnable);
    chooseLater(60, inpositionLevel);
    rig.prompter.expect();  // message 151 for the silent home register
    rig.choose(QStringLiteral("cmbHomeXaxis_3"), Qt::Key_Up);
    const QStringList written = rig.takeWritten();
    QCOMPARE(written.mid(0, 4),
             (QStringList{"IXR X78", "IHS XF1,0813", "IHS XF1,0813", "IHS XF1,0813"}));
    QCOMPARE(written.mid(4), (QStringList{"IXR X72", "IHS XE4,001F", "SET X"}));
    QCOMPARE(rig.controller.reg('X', 0x72) & 0xFFFFu, 0x1Fu);
}

void TestChoiceWrite::linkComingUpForgetsWhatWasKnown() {
    ChoiceRig rig;
    rig.parameters.setPackedRegistersKnown();
    rig.controller.replyFor[QStringLiteral("VER")] = QStringLiteral("VER KX4S2AU V1.04 AX:2,1");
    QVERIFY(rig.host.link.OpenPortAndProbe(1, QStringLiteral("9600")).answered());
    QCOMPARE(rig.parameters.packedRegisterKnown(kModeRegister), (AxisFlags{false, false}));
    QCOMPARE(rig.parameters.packedRegisterKnown(kHomeRegister), (AxisFlags{false, false}));
}

QTEST_MAIN(TestChoiceWrite)
#include "tst_choice_write.moc"

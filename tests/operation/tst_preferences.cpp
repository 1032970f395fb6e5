/*
 * Checks that the main window's panel settings start at defaults, are saved when the window closes
 * and come back in the next rig, with each model keeping its own settings section. The settings
 * covered are jog mode, speed choice, preset and Speed5 texts, the speed-rate lists, the home and
 * program checks, and the register. panelOf captures all of them in a Panel, and changePanel moves
 * every one away from its default, so comparing Panels shows what was restored. Settings are
 * isolated before each test, and tests that need stored values write them through AppSettings
 * before the rig starts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "MotionRig.h"
#include "TestEnv.h"
#include "base/AppSettings.h"
#include "operation/ui/MotionOperation.h"
#include "operation/ui/PanelPreferences.h"
#include "widgets/UpDown.h"

using namespace kx4;

// The operator's panel settings, kept per model and restored at the next start.
class TstPreferences : public QObject {
    Q_OBJECT
private slots:
    // This runs before every test, so values saved when one test closes its window never reach the
    // next test.
    void init() { kx4test::isolateSettings(); }
    void firstStartDefaults_data();
    void firstStartDefaults();
    void restoredAfterExit();
    void oneAxisIgnoresStoredChecks();
    void switchingModelsSavesOldSectionFirst();
    void handEditedIndexFallsBack();
};

namespace {

// One snapshot of the panel. The order of texts and checks is fixed by panelOf, and the expected
// lists in the tests follow that order.
struct Panel {
    int jogMode;
    int speed;
    QStringList texts;  // preset X, Y, Speed5 X, Y, register
    int rateX;
    int rateY;
    QList<bool> checks;  // home X, program X, home Y, program Y
};

Panel panelOf(MotionRig& rig) {
    FrmMain& m = rig.main();
    Panel p;
    p.jogMode = rig.jog().jogMode();
    p.speed = rig.jog().selectedSpeed();
    p.texts = {m.txtPulse[X]->text(), m.txtPulse[Y]->text(), m.txtSpeed5[X]->text(),
               m.txtSpeed5[Y]->text(), m.txtReg->text()};
    p.rateX = m.cmbSpeedR[X]->currentIndex();
    p.rateY = m.cmbSpeedR[Y]->currentIndex();
    p.checks = {m.chkHome[X]->isChecked(), m.chkProgram[X]->isChecked(), m.chkHome[Y]->isChecked(),
                m.chkProgram[Y]->isChecked()};
    return p;
}

// Every value set here differs from the first-start defaults, so a restored value cannot pass by
// being a default. For example, jog mode 2 becomes 0, speed 4 becomes 2, and the checks become
// {false, true, true, false}.
void changePanel(MotionRig& rig) {
    FrmMain& m = rig.main();
    rig.select("optJog_0");
    rig.select("optSpeed_2");
    m.txtPulse[X]->setText("2,500");
    m.txtPulse[Y]->setText("12");
    m.txtSpeed5[X]->setText("555");
    m.txtSpeed5[Y]->setText("8,000");
    m.cmbSpeedR[X]->setCurrentIndex(2);
    m.cmbSpeedR[Y]->setCurrentIndex(1);
    m.chkHome[X]->setChecked(false);
    m.chkProgram[Y]->setChecked(false);
    m.txtReg->setText("33");
}

}  // namespace

void TstPreferences::firstStartDefaults_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<bool>>("checks");
    QTest::newRow("2-axis") << "KX4S2AU" << QList<bool>{true, true, true, true};
    QTest::newRow("1-axis") << "KX4S1A" << QList<bool>{true, true, false, false};
}

void TstPreferences::firstStartDefaults() {
    QFETCH(QString, model);
    MotionRig rig(model);
    const Panel p = panelOf(rig);
    QCOMPARE(p.jogMode, 2);
    QCOMPARE(p.speed, 4);
    QCOMPARE(p.texts, (QStringList{"1,000", "1,000", "100", "100", "0"}));
    QCOMPARE(p.rateX, 0);
    QCOMPARE(p.rateY, 0);
    QTEST(p.checks, "checks");
    // A model section is loaded even when nothing is stored yet.
    QVERIFY(!rig.app.motion().preferences().loadedModel().isEmpty());
}

// The inner block destroys the first rig before the second is built, as happens between two runs
// of the program.
void TstPreferences::restoredAfterExit() {
    {
        MotionRig rig;
        changePanel(rig);
        rig.main().close();  // the close path saves
    }
    MotionRig next;
    const Panel p = panelOf(next);
    QCOMPARE(p.jogMode, 0);
    QCOMPARE(p.speed, 2);
    QCOMPARE(p.texts, (QStringList{"2,500", "12", "555", "8,000", "33"}));
    QCOMPARE(p.rateX, 2);
    QCOMPARE(p.rateY, 1);
    QCOMPARE(p.checks, (QList<bool>{false, true, true, false}));
    // The step list also set the up-down's step.
    QCOMPARE(next.main().upSpeed5[X]->increment(), 100);
    // Y's speed-rate index 1 gives a step of 10, against 100 for X's index 2.
    QCOMPARE(next.main().upSpeed5[Y]->increment(), 10);
}

// The 1-axis model ignores stored checks (home X 0, Y checks 1) and shows X ticked and Y unticked,
// while the stored register "7" is taken. Closing writes the forced values back, so HomeSearchX
// reads "1" and ProgramY reads "0".
void TstPreferences::oneAxisIgnoresStoredChecks() {
    AppSettings settings;
    const QString section = QStringLiteral("KX4S1\\MainData");
    settings.setValue(section, "HomeSearchX", "0");
    settings.setValue(section, "ProgramX", "0");
    settings.setValue(section, "HomeSearchY", "1");
    settings.setValue(section, "ProgramY", "1");
    settings.setValue(section, "RegNO.", "7");
    MotionRig rig("KX4S1AU");
    QCOMPARE(panelOf(rig).checks, (QList<bool>{true, true, false, false}));
    QCOMPARE(rig.main().txtReg->text(), QStringLiteral("7"));
    rig.main().close();
    QCOMPARE(settings.value(section, "HomeSearchX"), QStringLiteral("1"));
    QCOMPARE(settings.value(section, "ProgramY"), QStringLiteral("0"));
}

// Changing model saves the old model's section before loading the new one. The 2-axis values are
// in storage right after the switch, and the 1-axis panel shows defaults because its section is
// empty. Switching back restores the changed 2-axis panel.
void TstPreferences::switchingModelsSavesOldSectionFirst() {
    MotionRig rig("KX4S2AU");
    changePanel(rig);
    const Panel twoAxis = panelOf(rig);
    rig.app.host.dispatcher.setModelName("KX4S1A");
    rig.app.SetUpWindowsForModel("KX4S1A");
    AppSettings settings;
    QCOMPARE(settings.value("KX4S2\\MainData", "JogMode"), QStringLiteral("0"));
    QCOMPARE(settings.value("KX4S2\\MainData", "Speed5X"), QStringLiteral("555"));
    QCOMPARE(rig.app.motion().preferences().loadedModel(), QStringLiteral("KX4S1"));
    QCOMPARE(panelOf(rig).jogMode, 2);  // the 1-axis section is still empty
    rig.app.host.dispatcher.setModelName("KX4S2AU");
    rig.app.SetUpWindowsForModel("KX4S2AU");
    const Panel back = panelOf(rig);
    QCOMPARE(back.jogMode, twoAxis.jogMode);
    QCOMPARE(back.speed, twoAxis.speed);
    QCOMPARE(back.texts, twoAxis.texts);
    QCOMPARE(back.checks, twoAxis.checks);
}

// Stored values that are out of range or not numbers give the defaults: jog mode "7" gives 2,
// speed "x" gives 4, and rate "-1" gives 0.
void TstPreferences::handEditedIndexFallsBack() {
    AppSettings settings;
    settings.setValue("KX4S2\\MainData", "JogMode", "7");
    settings.setValue("KX4S2\\MainData", "SpeedSelect", "x");
    settings.setValue("KX4S2\\MainData", "Speed5RateY", "-1");
    MotionRig rig;
    const Panel p = panelOf(rig);
    QCOMPARE(p.jogMode, 2);
    QCOMPARE(p.speed, 4);
    QCOMPARE(p.rateY, 0);
}

QTEST_MAIN(TstPreferences)
#include "tst_preferences.moc"

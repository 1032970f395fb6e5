// The parameter window inside the program: opened from the main window, set
// up for the model, following the link label.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "base/Messages.h"
#include "operation/ui/FrmMain.h"
#include "parameters/ui/FrmParameter.h"

using namespace kx4;
using namespace kx4test;

// Starts the whole Application on a fake port with no controller answering. Start-up therefore
// shows one communication prompt, which each test expects before calling Main.
class TestParameterWindowInApp : public QObject {
    Q_OBJECT
private slots:
    void init() { isolateSettings(); }
    void openedFromTheMainWindow_data();
    void openedFromTheMainWindow();
    void rejectedEntryRestoresTheDefault();
};

void TestParameterWindowInApp::openedFromTheMainWindow_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("yEnabled");
    // The one-axis model KX4S1A must leave the Y boxes disabled, while KX4S2AU enables them.
    QTest::newRow("1-axis") << "KX4S1A" << false;
    QTest::newRow("2-axis") << "KX4S2AU" << true;
}

void TestParameterWindowInApp::openedFromTheMainWindow() {
    QFETCH(QString, model);
    QFETCH(bool, yEnabled);
    FakeSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([model] { return model; });  // no controller answers
    prompter.expect();                               // "Cominucation Open Error."
    QVERIFY(app.Main());
    FrmParameter& editor = app.frmParameter();
    QVERIFY(!editor.isVisible());

    // The first display button of the main window opens the parameter window, which stays hidden
    // until then.
    QTest::mouseClick(app.frmMain().cmdDsp[0], Qt::LeftButton);

    QVERIFY(editor.isVisible());
    QCOMPARE(editor.windowTitle(), model + " Parameter/Mode");
    QCOMPARE(editor.findChild<QLineEdit*>("txtParaYaxis_0")->isEnabled(), yEnabled);
    QVERIFY(editor.findChild<QLineEdit*>("txtParaXaxis_0")->isEnabled());
    auto* onLine = editor.findChild<QLabel*>("lblOnLine");
    // The window's link label copies the main window's and follows when the host display goes on
    // line.
    QCOMPARE(onLine->text(), app.frmMain().lblOnLine->text());
    app.host.display.setOnLine(true);
    QCOMPARE(onLine->text(), QStringLiteral("On Line"));
}

// After start-up the last accepted values are the defaults the window shows.
void TestParameterWindowInApp::rejectedEntryRestoresTheDefault() {
    FakeSerialPort port;
    RecordingPrompter prompter;
    Application app(port, prompter);
    app.setStyleChooser([] { return QStringLiteral("KX4S2AU"); });
    prompter.expect();  // "Cominucation Open Error.": no controller answers
    QVERIFY(app.Main());
    QTest::mouseClick(app.frmMain().cmdDsp[0], Qt::LeftButton);
    FrmParameter& editor = app.frmParameter();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* startSpeed = editor.findChild<QLineEdit*>("txtParaXaxis_3");
    startSpeed->setFocus();
    startSpeed->selectAll();
    // Prompts from start-up are cleared so that only the reaction to the bad entry is compared.
    prompter.shown.clear();  // the start-up's own notices

    prompter.expect();
    // Leaving the box with letters shows message 116 and puts back the last accepted value, the
    // default 50, which text 3 and value 4 both hold.
    QTest::keyClicks(startSpeed, "abc");
    QTest::keyClick(startSpeed, Qt::Key_Tab);

    QCOMPARE(prompter.shown, QStringList{LoadMessage(116)});
    QCOMPARE(startSpeed->text(), QStringLiteral("50"));
    QCOMPARE(app.parameters.paramValues()[X][4], 50.0);
}

QTEST_MAIN(TestParameterWindowInApp)
#include "tst_parameter_window_in_app.moc"

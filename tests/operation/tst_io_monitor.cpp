/*
 * Checks the I/O monitor window against a fake serial port. Each test builds a Fixture, which
 * hands the fake port and a recording prompter to an Application, sets up the windows for one
 * model and, by default, brings the link on line. A test opens the window through the main window,
 * then drives it with double clicks or with controller replies fed straight to the dispatcher. It
 * then checks the lines written to the port, the output bits in the controller state and the
 * lamps. Data-driven tests read their row values through cell().
 */
#include <QtTest/qtestspontaneevent.h>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "link/SerialPort.h"
#include "operation/ui/FrmIO.h"
#include "operation/ui/FrmMain.h"
#include "widgets/Lamp.h"

using namespace kx4;
using kx4test::cell;

namespace {

// The members are built in declaration order, so port and prompter exist before app is given them,
// and io can only be bound once app exists; reordering these fields would hand the application
// unconstructed objects.
struct Fixture {
    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    Application app{port, prompter};
    FrmIO& io = app.frmIO();

    // With onLine false the port stays closed and the display stays off line. The poller's command
    // wait is set to 1 in both cases.
    explicit Fixture(const QString& model, bool onLine = true) {
        app.host.dispatcher.setModelName(model);
        app.SetUpWindowsForModel(model);
        if (onLine) {
            port.open(QStringLiteral("/dev/fake"), 9600);
            app.host.link.versionHeard();
            app.host.display.setOnLine(true);
        }
        app.host.poller.setCommandWait(1);
    }
    template <typename T = QWidget>
    T* control(const QString& name) {
        // A wrong control name aborts the whole run here, instead of handing back a null pointer
        // for the test to dereference later.
        T* w = io.findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    void openWindow() {
        // The third display button of the main window shows the I/O window. A failed exposure wait
        // returns only from openWindow, but the failure is still recorded against the test.
        QTest::mouseClick(app.frmMain().cmdDsp[2], Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&io));
    }
    void reply(const char* line) { app.host.dispatcher.ParseReply(QLatin1String(line)); }
};

}  // namespace

class TestIoMonitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }

    // Each row names the control that is double-clicked, the output bits beforehand, the one line
    // expected on the port, and the lamp state and bits afterwards. For example, in "Y Error keeps
    // the others" 0x207 gains 0x400 to become 0x607, sent as the four hex digits "OUT 0607"; the
    // other bits are untouched.
    void doubleClickSwitchesAnOutput_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("bitsBefore");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("lit");
        QTest::addColumn<int>("bitsAfter");
        QTest::newRow("X Drive on by its label") << "lblOutput_1" << 0 << "OUT 0002" << true << 0x2;
        QTest::newRow("X Drive off by its lamp")
            << "pctOutput_1" << 0x2 << "OUT 0000" << false << 0;
        QTest::newRow("Y Out0 beside X Out0")
            << "lblOutput_3" << 0x1 << "OUT 0101" << true << 0x101;
        QTest::newRow("Y Error keeps the others")
            << "pctOutput_5" << 0x207 << "OUT 0607" << true << 0x607;
    }
    // The label and the lamp of one output share their digit suffix, so right(1) finds the lamp
    // for either control. The double click must also leave polling enabled once its command is
    // done.
    void doubleClickSwitchesAnOutput() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.openWindow();
        f.app.host.statusWords.setOutputBits(cell<int>("bitsBefore"));
        const QString name = cell<QString>("control");
        QTest::mouseDClick(f.control(name), Qt::LeftButton);
        QCOMPARE(f.port.written, QStringList{cell<QString>("sent")});
        QCOMPARE(f.app.host.state.OutputBits(), cell<int>("bitsAfter"));
        Lamp* lamp = f.control<Lamp>(QStringLiteral("pctOutput_") + name.right(1));
        QCOMPARE(lamp->isLit(), cell<bool>("lit"));
        QVERIFY2(f.app.host.poller.pollingEnabled(), "polling resumes after the command");
    }

    // Off line, the double click must neither write, change the bits nor even reload the lamp,
    // which a zero loadCount shows.
    void offLineDoubleClickChangesNothing() {
        Fixture f(QStringLiteral("KX4S2AU"), false);
        f.openWindow();
        Lamp* lamp = f.control<Lamp>("pctOutput_1");
        QTest::mouseDClick(f.control("lblOutput_1"), Qt::LeftButton);
        QVERIFY(f.port.written.isEmpty());
        QCOMPARE(f.app.host.state.OutputBits(), 0);
        QVERIFY(!lamp->isLit());
        QCOMPARE(lamp->loadCount(), 0);
    }

    // The tick sends a poll, and clearing the written lines leaves only what the double click
    // might send. The break is timed to arrive while the click's command waits for that poll's
    // reply, so the link closes first and nothing may be switched.
    void linkLostWhileWaitingForThePollSwitchesNothing() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.openWindow();
        f.app.host.poller.Timer1Tick();  // a poll is outstanding...
        f.port.written.clear();
        // ...and a break arrives instead of its reply: the link closes.
        QTimer::singleShot(10, &f.port, [&] { f.port.receiveBreak(); });
        QTest::mouseDClick(f.control("lblOutput_0"), Qt::LeftButton);
        QVERIFY(!f.app.host.state.Connected());
        QVERIFY(f.port.written.isEmpty());
        QCOMPARE(f.app.host.state.OutputBits(), 0);
        QVERIFY(!f.control<Lamp>("pctOutput_0")->isLit());
    }

    // Status replies parsed while the window is hidden must still reach the lamps, so the reopened
    // window shows them without a new poll. Input lamps are lit for a 0 bit, as the messages below
    // say.
    void lampsFollowTheStatusWordsWhileHidden() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.openWindow();
        // A close() called from code is accepted, unlike the close box in closeBoxOnlyHides.
        QVERIFY(f.io.close());
        QVERIFY(!f.io.isVisible());
        f.reply("INR X40FF, 0000");
        f.reply("INR Y0000, 3FFE");
        f.openWindow();
        QCOMPARE(f.control<Lamp>("pctOutput_1")->isLit(), true);
        for (int bit = 0; bit < 8; ++bit) {
            QVERIFY2(!f.control<Lamp>(QStringLiteral("pctXInput_%1").arg(bit))->isLit(),
                     "X inputs at 1, Low");
            QVERIFY2(f.control<Lamp>(QStringLiteral("pctYInput_%1").arg(bit))->isLit(),
                     "Y inputs at 0, Low");
        }
        QVERIFY(f.control<Lamp>("pctCN3Input_0")->isLit());
        QVERIFY(!f.control<Lamp>("pctCN3Input_1")->isLit());
    }

    // A close event from the window system is left unaccepted, yet the window hides, so the same
    // FrmIO object can be shown again.
    void closeBoxOnlyHides() {
        Fixture f(QStringLiteral("KX4S2AU"));
        f.openWindow();
        QCloseEvent closeBox;  // as the window system sends it for the close box
        // Marking the event as spontaneous makes the window treat it as coming from the window
        // system. notify delivers it without any real window manager.
        QSpontaneKeyEvent::setSpontaneous(&closeBox);
        QApplication::instance()->notify(&f.io, &closeBox);
        QVERIFY(!closeBox.isAccepted());
        QVERIFY(!f.io.isVisible());
    }

    void modelSetUp_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("yShown");
        QTest::newRow("1-axis") << "KX4S1A" << false;
        QTest::newRow("2-axis") << "KX4S2AU" << true;
    }
    // The rows compare the 1-axis and 2-axis models. Outputs 3 to 5, the eight Y inputs and the
    // CN3 Y lamp are enabled and shown only for 2 axes, while output 0 stays enabled on both. A
    // double click on output 4 writes a line only where Y exists.
    void modelSetUp() {
        const QString model = cell<QString>("model");
        const bool yShown = cell<bool>("yShown");
        // Set up for the other model first: everything must follow the last set-up.
        Fixture f(model == "KX4S1A" ? QStringLiteral("KX4S2AU") : QStringLiteral("KX4S1A"));
        f.app.host.dispatcher.setModelName(model);
        f.app.SetUpWindowsForModel(model);
        f.openWindow();
        // The window title is built from the model name that was set last.
        QCOMPARE(f.io.windowTitle(), model + " Input/Output");
        for (int i = 3; i < 6; ++i) {
            QCOMPARE(f.control(QStringLiteral("lblOutput_%1").arg(i))->isEnabled(), yShown);
            QCOMPARE(f.control(QStringLiteral("pctOutput_%1").arg(i))->isVisible(), yShown);
        }
        for (int bit = 0; bit < 8; ++bit) {
            QCOMPARE(f.control(QStringLiteral("lblInputY_%1").arg(bit))->isEnabled(), yShown);
            QCOMPARE(f.control(QStringLiteral("pctYInput_%1").arg(bit))->isVisible(), yShown);
        }
        QCOMPARE(f.control("lblInputCN3Y")->isEnabled(), yShown);
        QCOMPARE(f.control("pctCN3Input_3")->isVisible(), yShown);
        QVERIFY(f.control("lblOutput_0")->isEnabled());
        QTest::mouseDClick(f.control("lblOutput_4"), Qt::LeftButton);
        QCOMPARE(f.port.written.size(), yShown ? 1 : 0);
    }

    // The label follows the link without the window ever being opened. CloseLink changes the label
    // at once, with no poll or reply in between.
    void linkLabelFollowsTheLink() {
        Fixture f(QStringLiteral("KX4S2AU"));
        auto* label = f.control<QLabel>("lblOnLine");
        QCOMPARE(label->text(), QStringLiteral("On Line"));
        f.app.host.link.CloseLink();
        QCOMPARE(label->text(), QStringLiteral("Off Line"));
    }
};

QTEST_MAIN(TestIoMonitor)
#include "tst_io_monitor.moc"

// The parameter/mode editor driven through its controls, off line and on line.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "ParamRig.h"
#include "TestEnv.h"
#include "base/Messages.h"
#include "link/Units.h"

using namespace kx4;
using namespace kx4test;

namespace {

// A rig whose window is shown and active, so focus moves as for the operator.
struct EditorRig : ParamRig {
    // The window is shown and made active so that focus and key clicks reach the boxes. ok records
    // whether activation succeeded, and every test checks it before typing.
    explicit EditorRig(bool connected) : ParamRig(connected) {
        window->show();
        QApplication::setActiveWindow(window.get());
        ok = QTest::qWaitForWindowActive(window.get());
    }
    template <typename T>
    T* control(const QString& name) {
        return window->findChild<T*>(name);
    }
    // Row is the box's index within its axis column, as in "txtParaXaxis_4".
    QLineEdit* box(int axis, int row) {
        return control<QLineEdit>(
            QStringLiteral("txtPara%1axis_%2").arg(axis == X ? 'X' : 'Y').arg(row));
    }
    // Focuses the box and types over its text.
    void type(QLineEdit* edit, const QString& text) {
        // Selecting all first makes the typed text replace the old text. Empty text is typed as
        // Delete, because keyClicks with an empty string would leave the selection in place.
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    // As after an upload: choice writes need not read their register first.
    void choiceRegistersKnown() { parameters.setPackedRegistersKnown(); }
    bool ok = false;
};

// The scale question, compared against every prompt in scaleQuestionOncePerBoxAndAxis.
const QString kScaleQuestionText = LoadMessage(153);

}  // namespace

// Rigs built with false are off line: edits must reach only the store, never the port. Rigs built
// with true have the fake controller answering writes.
class TestFrmParameter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void entryRules_data();
    void entryRules();
    void positionsInUserUnits_data();
    void positionsInUserUnits();
    void scaleQuestionOncePerBoxAndAxis();
    void offLineMarksTheAxisChanged_data();
    void offLineMarksTheAxisChanged();
    void onLineWritesTheRegister_data();
    void onLineWritesTheRegister();
    void unansweredWriteKeepsTheChangeForSaving();
    void changesDuringAWriteWaitTheirTurn();
    void queuedEntryGoesOutAsAccepted();
    void wheelTurnsOnlyTheFocusedChoice();
    void clickSelectsTheWholeText();
    void arrowKeys_data();
    void arrowKeys();
    void windowBasics();
    void showsTheStoreAsItChanges();
};

void TestFrmParameter::entryRules_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveByTab");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("message");  // 0: accepted
    QTest::newRow("letters in start speed") << 3 << "abc" << true << "50" << 116;
    QTest::newRow("empty") << 3 << "" << false << "50" << 116;
    QTest::newRow("exponent is no number") << 3 << "1e3" << false << "50" << 116;
    QTest::newRow("two points") << 3 << "1.2.3" << true << "50" << 116;
    QTest::newRow("zero drive speed 1") << 4 << "0" << false << "10" << 117;
    QTest::newRow("drive speed 4 rounds down") << 7 << "8000.4" << false << "8,000" << 0;
    QTest::newRow("drive speed 4 above") << 7 << "8000.6" << true << "8,000" << 117;
    QTest::newRow("separators accepted") << 8 << "12,345" << true << "12,345" << 0;
    QTest::newRow("post timer above 65535") << 8 << "70000" << false << "10" << 117;
    QTest::newRow("half rounds to even down") << 0 << "2.5" << false << "2" << 0;
    QTest::newRow("half rounds to even up") << 0 << "3.5" << false << "4" << 0;
    QTest::newRow("multiplier above 500") << 0 << "501" << false << "10" << 117;
    QTest::newRow("signed and blanks") << 16 << " +65,535 " << false << "65,535" << 0;
    QTest::newRow("limit + beyond pulses") << 14 << "9,000,000" << false << "8,388,607" << 117;
    QTest::newRow("limit - at its minimum") << 15 << "-8,388,608" << true << "-8,388,608" << 0;
    QTest::newRow("offset below minimum") << 13 << "-8388609" << false << "100" << 117;
}

// Every row runs off line, so nothing may be written. The stored value and text must equal what
// the box shows, and the axis counts as changed only for an accepted entry.
void TestFrmParameter::entryRules() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, leaveByTab);
    QFETCH(QString, shown);
    QFETCH(int, message);
    EditorRig rig(false);
    QVERIFY(rig.ok);
    QLineEdit* edit = rig.box(X, row);

    if (message) rig.prompter.expect();
    rig.type(edit, typed);
    QTest::keyClick(edit, leaveByTab ? Qt::Key_Tab : Qt::Key_Return);

    QCOMPARE(edit->text(), shown);
    QCOMPARE(rig.prompter.shown, message ? QStringList{LoadMessage(message)} : QStringList{});
    if (message) {
        QCOMPARE(rig.prompter.prompts.first().buttons, PromptButtons::Ok);
        // QTRY_VERIFY polls, so the focus may return to the box after further events run.
        QTRY_VERIFY(edit->hasFocus());  // a rejected entry keeps the focus
    }
    // The value array is one above the box row: box row r is held at index r + 1, just as row 4 is
    // held at index 5 in unansweredWriteKeepsTheChangeForSaving.
    QCOMPARE(rig.parameters.paramValues()[X][row + 1], ParseNumber(shown, nullptr));
    QCOMPARE(rig.parameters.paramText(X, row), shown);
    QCOMPARE(rig.parameters.paramsChanged(X), message == 0);
    QVERIFY(rig.port.written.isEmpty());
}

// The window shows the store: what reaches the store from elsewhere is shown,
// an entry still being typed is not in the store, and closing keeps it all.
void TestFrmParameter::showsTheStoreAsItChanges() {
    // Changes made straight to the store show in the box and the choice box without marking Y
    // changed.
    EditorRig rig(false);
    QVERIFY(rig.ok);
    rig.parameters.setParamText(Y, 4, QStringLiteral("1,234"));
    rig.parameters.setHomeItem(Y, 3, 1);
    QCOMPARE(rig.box(Y, 4)->text(), QStringLiteral("1,234"));
    QCOMPARE(rig.window->findChild<QComboBox*>("cmbHomeYaxis_3")->currentIndex(), 1);
    QVERIFY(!rig.parameters.paramsChanged(Y));  // showing is not editing
    // With KX4_IMAGE_DIR set, the window is saved there to be looked at.
    const QString folder = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!folder.isEmpty())
        QVERIFY(rig.window->grab().save(QDir(folder).filePath("parameter-window.png")));

    // "777" is typed but never accepted by Tab or Return, so the store keeps "10", even after the
    // window closes.
    rig.type(rig.box(X, 4), QStringLiteral("777"));
    QCOMPARE(rig.parameters.paramText(X, 4), QStringLiteral("10"));
    rig.window->close();
    QCOMPARE(rig.parameters.paramText(X, 4), QStringLiteral("10"));
    QCOMPARE(rig.parameters.paramText(Y, 4), QStringLiteral("1,234"));
    QVERIFY(rig.port.written.isEmpty());
}

// Scale N/D: the position limits are 8,388,607 pulses in units of D/N.
void TestFrmParameter::positionsInUserUnits_data() {
    // The limit is in user units, pulses times D/N. At 1/1000 the 8,388,607-pulse limit is
    // 8,388,607,000, written as pulse count 7FFFFF. At 4/1, -0.25 units is -1 pulse and shows as
    // "-0.3". 2,097,151.75 shows as 2,097,151.8, and 2,097,151.8 × 4 is 8,388,607.2 pulses, past
    // the limit, so it is refused. A refused entry restores 0 in the current format: "0", or "0.0"
    // at 4/1.
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // empty: rejected with message 117
    QTest::addColumn<QString>("written");  // or the text restored on rejection
    QTest::newRow("1/1000 at the limit") << 1 << 1000 << "8,388,607,000"
                                         << "8,388,607,000"
                                         << "IXS X7A,007FFFFF";
    QTest::newRow("1/1000 beyond") << 1 << 1000 << "8,388,608,000"
                                   << ""
                                   << "0";
    QTest::newRow("4/1 decimals shown") << 4 << 1 << "-0.25"
                                        << "-0.3"
                                        << "IXS X7A,FFFFFFFF";
    QTest::newRow("4/1 shown value beyond") << 4 << 1 << "2,097,151.75"
                                            << ""
                                            << "0.0";
}

// Values 18 and 19 hold the numerator and denominator, the stores behind boxes 17 and 18. Value
// 15, behind box 14, is zeroed, and its text is formatted for the scale. An accepted entry on line
// writes the limit register and then SET X.
void TestFrmParameter::positionsInUserUnits() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    EditorRig rig(true);
    QVERIFY(rig.ok);
    rig.parameters.setParamValue(X, 18, numerator);
    rig.parameters.setParamValue(X, 19, denominator);
    rig.parameters.setParamValue(X, 15, 0);
    rig.parameters.setParamText(X, 14, FormatUnits(rig.parameters.paramValues(), "X", 0));
    QLineEdit* limit = rig.box(X, 14);

    if (shown.isEmpty()) rig.prompter.expect();
    rig.type(limit, typed);
    // While the box is being typed in, the range label shows the limits scaled to 1/1000.
    if (numerator == 1)
        QCOMPARE(rig.control<QLabel>("lblRang")->text(),
                 QStringLiteral("-8,388,608,000 - \n8,388,607,000"));
    QTest::keyClick(limit, Qt::Key_Return);

    if (shown.isEmpty()) {
        QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(117)});
        QCOMPARE(limit->text(), written);
        QVERIFY(rig.port.written.isEmpty());
        return;
    }
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(limit->text(), shown);
    // The store holds the value as shown, for example -0.3 in the 4/1 row.
    QCOMPARE(rig.parameters.paramValues()[X][15], ParseNumber(shown, nullptr));
    QCOMPARE(rig.takeWritten(), (QStringList{written, "SET X"}));
}

// The first keystroke in a scale box asks the Yes/No question, with No as the default. No
// withdraws the keystroke, so the text stays "1,000" and Return then changes nothing. The same box
// on the same axis is not asked again. Y's numerator and X's denominator each ask once, making
// three questions in all.
void TestFrmParameter::scaleQuestionOncePerBoxAndAxis() {
    EditorRig rig(false);
    QVERIFY(rig.ok);
    QLineEdit* numeratorX = rig.box(X, 17);
    rig.prompter.answers = {Answer::No};

    rig.type(numeratorX, "5");  // first keystroke asks; No withdraws it
    QCOMPARE(rig.prompter.shown, QStringList{kScaleQuestionText});
    const Prompt asked = rig.prompter.prompts.first();
    QCOMPARE(asked.buttons, PromptButtons::YesNo);
    QCOMPARE(asked.icon, PromptIcon::Question);
    QCOMPARE(asked.defaultAnswer, Answer::No);
    QCOMPARE(numeratorX->text(), QStringLiteral("1,000"));
    QTest::keyClick(numeratorX, Qt::Key_Return);  // nothing edited: nothing happens
    QVERIFY(!rig.parameters.paramsChanged(X));

    rig.type(numeratorX, "500");  // not asked again
    QTest::keyClick(numeratorX, Qt::Key_Return);
    QCOMPARE(rig.prompter.shown.size(), 1);
    QCOMPARE(numeratorX->text(), QStringLiteral("500"));
    QCOMPARE(rig.parameters.paramValues()[X][18], 500.0);

    rig.prompter.answers = {Answer::Yes, Answer::Yes};
    rig.type(rig.box(Y, 17), "2");  // the other axis has its own question
    rig.type(rig.box(X, 18), "2");  // and so has the denominator
    QCOMPARE(rig.prompter.shown, QStringList(3, kScaleQuestionText));
}

void TestFrmParameter::offLineMarksTheAxisChanged_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("axis");
    QTest::newRow("limit stop mode X") << "cmbModeXaxis_0" << int(X);
    QTest::newRow("DCC level Y") << "cmbHomeYaxis_11" << int(Y);
    QTest::newRow("drive speed 2 Y") << "txtParaYaxis_5" << int(Y);
}

// The control is tried as a choice box first and otherwise typed into. Either way, off line, only
// the edited axis is marked changed and nothing is written.
void TestFrmParameter::offLineMarksTheAxisChanged() {
    QFETCH(QString, control);
    QFETCH(int, axis);
    EditorRig rig(false);
    QVERIFY(rig.ok);
    if (auto* combo = rig.control<QComboBox>(control)) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
    } else {
        QLineEdit* edit = rig.control<QLineEdit>(control);
        rig.type(edit, "222");
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QVERIFY(rig.parameters.paramsChanged(axis));
    QVERIFY(!rig.parameters.paramsChanged(1 - axis));
    QVERIFY(rig.port.written.isEmpty());
}

// With registers known, one change on line writes one register line followed by "SET" for its
// axis. Typed values appear in hexadecimal: 20 is 0014, 8,000 is 1F40, and -100 is FFFFFF9C as 32
// bits.
void TestFrmParameter::onLineWritesTheRegister_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");  // for a choice box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    const int none = 0;
    QTest::newRow("limit stop mode X slow")
        << "cmbModeXaxis_0" << int(Qt::Key_Down) << "" << QStringList{"IHS XE4,2001", "SET X"};
    QTest::newRow("software limit Y enable")
        << "cmbModeYaxis_8" << int(Qt::Key_Up) << "" << QStringList{"IHS YE4,0000", "SET Y"};
    QTest::newRow("step 2 direction Y plus")
        << "cmbHomeYaxis_3" << int(Qt::Key_Up) << "" << QStringList{"IHS YF1,0102", "SET Y"};
    QTest::newRow("Z signal level X high")
        << "cmbHomeXaxis_15" << int(Qt::Key_Down) << "" << QStringList{"IHS XE4,2400", "SET X"};
    QTest::newRow("DCC width X 20000")
        << "cmbHomeXaxis_12" << int(Qt::Key_End) << "" << QStringList{"IHS XF1,E10A", "SET X"};
    QTest::newRow("drive speed 1 X")
        << "txtParaXaxis_4" << none << "20" << QStringList{"IHS XEB,0014", "SET X"};
    QTest::newRow("high speed Y at 239")
        << "txtParaYaxis_12" << none << "8,000" << QStringList{"IHS YEF,1F40", "SET Y"};
    QTest::newRow("offset Y negative")
        << "txtParaYaxis_13" << none << "-100" << QStringList{"IXS Y79,FFFFFF9C", "SET Y"};
}

// Choice boxes change by their key and text boxes are left by Tab. Because every write is
// answered, no axis stays marked changed afterwards.
void TestFrmParameter::onLineWritesTheRegister() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    EditorRig rig(true);
    QVERIFY(rig.ok);
    // As after an upload: the editor holds the controller's packed registers.
    rig.parameters.setPackedRegistersKnown();
    if (key) {
        auto* combo = rig.control<QComboBox>(control);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key(key));
    } else {
        QLineEdit* edit = rig.control<QLineEdit>(control);
        rig.type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QCOMPARE(rig.takeWritten(), lines);
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, false}));
}

// The controller never answers this register, so the line is tried three times and SET never
// follows. Message 151 shows with an exclamation icon. The entry stays in the box and the store,
// and X stays marked changed so it can still be saved.
void TestFrmParameter::unansweredWriteKeepsTheChangeForSaving() {
    EditorRig rig(true);
    QVERIFY(rig.ok);
    rig.controller.silentFor = {QStringLiteral("IHS XEB")};
    QLineEdit* edit = rig.box(X, 4);

    rig.prompter.expect();
    rig.type(edit, "20");
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(rig.takeWritten(), QStringList(3, QStringLiteral("IHS XEB,0014")));  // no SET
    QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(151)});
    QCOMPARE(rig.prompter.prompts.first().icon, PromptIcon::Exclamation);
    QCOMPARE(edit->text(), QStringLiteral("20"));
    QCOMPARE(rig.parameters.paramValues()[X][5], 20.0);
    QVERIFY(rig.parameters.paramsChanged(X));
}

// Changes made while a write waits for its reply (wheel notches, a held arrow
// key) wait their turn: one write at a time in the order made, only the
// newest value of a register, one message 151 per register that stays silent.
void TestFrmParameter::changesDuringAWriteWaitTheirTurn() {
    // The first write of the mode register goes unanswered. During its retries, timers make two
    // more mode changes and one home change. The expected order is the three tries of the first
    // write, then the home write with SET, then the mode register three times more with all three
    // mode changes merged (2001 becomes 2007). Message 151 appears only once, though the mode
    // register stayed silent twice.
    EditorRig rig(true);
    QVERIFY(rig.ok);
    rig.choiceRegistersKnown();
    rig.controller.silentFor = {QStringLiteral("IHS XE4")};
    auto* limitStop = rig.control<QComboBox>("cmbModeXaxis_0");
    auto* limitLevel = rig.control<QComboBox>("cmbModeXaxis_1");
    auto* inposition = rig.control<QComboBox>("cmbModeXaxis_2");
    auto* step2Direction = rig.control<QComboBox>("cmbHomeXaxis_3");
    // Each during the 300 ms the first write of register 228 waits.
    QTimer::singleShot(30, limitLevel, [&] { QTest::keyClick(limitLevel, Qt::Key_Down); });
    QTimer::singleShot(60, step2Direction, [&] { QTest::keyClick(step2Direction, Qt::Key_Up); });
    QTimer::singleShot(90, inposition, [&] { QTest::keyClick(inposition, Qt::Key_Down); });

    rig.prompter.expect();  // one message 151: a second would fail the test
    limitStop->setFocus();
    QTest::keyClick(limitStop, Qt::Key_Down);
    // Gives the event loop more time after the click before the written lines are taken.
    QTest::qWait(50);

    const QString first = QStringLiteral("IHS XE4,2001");
    const QString newest = QStringLiteral("IHS XE4,2007");  // all three mode changes
    QCOMPARE(rig.takeWritten(),
             (QStringList{first, first, first, "IHS XF1,0102", "SET X", newest, newest, newest}));
    QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(151)});
    // The upper half of register 120 holds the home value written between the two mode attempts.
    QCOMPARE(rig.controller.reg('X', 120) >> 16, 0x0102u);
}

// An entry queued behind a write goes out as it was accepted, even when the
// operator has begun typing the next value into its box meanwhile.
void TestFrmParameter::queuedEntryGoesOutAsAccepted() {
    // While the mode write retries, the timer accepts "20" in speed 1 and then types "9". The
    // queued write still sends 20 (0014) followed by SET X, while the box shows "209".
    EditorRig rig(true);
    QVERIFY(rig.ok);
    rig.choiceRegistersKnown();
    rig.controller.silentFor = {QStringLiteral("IHS XE4")};
    QLineEdit* speed1 = rig.box(X, 4);
    QTimer::singleShot(30, speed1, [&] {
        speed1->selectAll();
        QTest::keyClicks(speed1, "20");
        QTest::keyClick(speed1, Qt::Key_Return);  // accepted, queued
        QTest::keyClicks(speed1, "9");            // the next entry, not accepted yet
    });
    auto* limitStop = rig.control<QComboBox>("cmbModeXaxis_0");
    rig.prompter.expect();  // message 151 for the silent mode register
    limitStop->setFocus();
    QTest::keyClick(limitStop, Qt::Key_Down);

    // mid(3) skips the three tries of the unanswered mode write.
    QCOMPARE(rig.takeWritten().mid(3), (QStringList{"IHS XEB,0014", "SET X"}));
    QCOMPARE(speed1->text(), QStringLiteral("209"));
}

// A wheel notch over a choice box that has no focus must neither change it nor write anything.
// Once the box has the focus, the same notch moves it to item 1 and writes the register.
void TestFrmParameter::wheelTurnsOnlyTheFocusedChoice() {
    EditorRig rig(true);
    QVERIFY(rig.ok);
    rig.choiceRegistersKnown();
    auto* limitStop = rig.control<QComboBox>("cmbModeXaxis_0");
    // One notch down over the box, through the window as the mouse gives it.
    const auto notch = [&] {
        QWidget* window = rig.window.get();
        const QPointF at = limitStop->mapTo(window, limitStop->rect().center());
        // An angle delta of -120 is one notch downward.
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->windowHandle(), &wheel);
    };
    rig.control<QComboBox>("cmbModeXaxis_5")->setFocus();

    notch();
    QCOMPARE(limitStop->currentIndex(), 0);
    QVERIFY(rig.port.written.isEmpty());
    // A real wheel turn must not hand it the focus either.
    QVERIFY((limitStop->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);

    limitStop->setFocus();
    notch();
    QCOMPARE(limitStop->currentIndex(), 1);
    QCOMPARE(rig.takeWritten(), (QStringList{"IHS XE4,2001", "SET X"}));
}

// Tab 1 is shown and the focus starts on row 0, so the click moves the focus into speed 4. The
// first click selects the whole "8,000" and shows that box's range. A second click places the
// cursor and clears the selection.
void TestFrmParameter::clickSelectsTheWholeText() {
    EditorRig rig(false);
    QVERIFY(rig.ok);
    rig.window->SSTab1->setCurrentIndex(1);
    rig.box(X, 0)->setFocus();
    QLineEdit* speed4 = rig.box(X, 7);

    QTest::mouseClick(speed4, Qt::LeftButton, {}, QPoint(4, speed4->height() / 2));

    QVERIFY(speed4->hasFocus());
    QCOMPARE(speed4->selectedText(), QStringLiteral("8,000"));
    QCOMPARE(rig.control<QLabel>("lblRang")->text(), QStringLiteral("1 - 8,000"));
    // A second click in the box places the cursor as usual.
    QTest::mouseClick(speed4, Qt::LeftButton, {}, QPoint(4, speed4->height() / 2));
    QVERIFY(!speed4->hasSelectedText());
}

// Up and down move within an axis column, left and right between axes. Rows 0 and 18 stop at the
// edge, and with Y disabled, Right stays on X.
void TestFrmParameter::arrowKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("oneAxis");
    QTest::addColumn<QString>("to");
    QTest::newRow("down") << "txtParaXaxis_3" << int(Qt::Key_Down) << false << "txtParaXaxis_4";
    QTest::newRow("up") << "txtParaYaxis_3" << int(Qt::Key_Up) << false << "txtParaYaxis_2";
    QTest::newRow("up in row 0") << "txtParaXaxis_0" << int(Qt::Key_Up) << false
                                 << "txtParaXaxis_0";
    QTest::newRow("down in row 18")
        << "txtParaYaxis_18" << int(Qt::Key_Down) << false << "txtParaYaxis_18";
    QTest::newRow("right to Y") << "txtParaXaxis_7" << int(Qt::Key_Right) << false
                                << "txtParaYaxis_7";
    QTest::newRow("left to X") << "txtParaYaxis_7" << int(Qt::Key_Left) << false
                               << "txtParaXaxis_7";
    QTest::newRow("right, Y disabled")
        << "txtParaXaxis_7" << int(Qt::Key_Right) << true << "txtParaXaxis_7";
}

// The Y column is enabled or disabled before the key is sent, so the oneAxis row can check that
// focus stays put.
void TestFrmParameter::arrowKeys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(bool, oneAxis);
    QFETCH(QString, to);
    EditorRig rig(false);
    QVERIFY(rig.ok);
    rig.window->setYAxisEnabled(!oneAxis);
    QLineEdit* start = rig.control<QLineEdit>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

// Checks the starting tab, captions, the range label for row 0 ("1 - 500") and box lengths of 8
// and 16. A choice goes into the store as soon as it is set. The on-line label follows the
// display, and EnableWindows disables the window. Both the Close button and close() only hide the
// window, so the choices survive.
void TestFrmParameter::windowBasics() {
    EditorRig rig(false);
    QVERIFY(rig.ok);
    FrmParameter& w = *rig.window;
    QCOMPARE(w.SSTab1->currentIndex(), 0);
    QCOMPARE(rig.control<QLabel>("lblHead_26")->text(), QStringLiteral("Power On Program Start"));
    QCOMPARE(rig.control<QLabel>("lblParaHead_18")->text(),
             QStringLiteral("Pulse Scale Denominator"));
    QCOMPARE(rig.control<QLabel>("lblRang")->text(), QStringLiteral("1 - 500"));
    QCOMPARE(rig.box(X, 8)->maxLength(), 8);
    QCOMPARE(rig.box(Y, 15)->maxLength(), 16);

    // The input lamps read the active levels from the choice boxes.
    rig.control<QComboBox>("cmbHomeYaxis_14")->setCurrentIndex(1);
    // The host holds the same store the window edits, so the change can be read back through the
    // host.
    QCOMPARE(rig.host.parameters().homeItem(Y, 14), 1);
    QCOMPARE(rig.host.parameters().modeItem(X, 1), 0);

    QLabel* onLine = rig.control<QLabel>("lblOnLine");
    QCOMPARE(onLine->text(), QStringLiteral("Off Line"));
    rig.host.display.setOnLine(true);
    QCOMPARE(onLine->text(), QStringLiteral("On Line"));

    rig.host.windows.EnableWindows(false);
    QVERIFY(!w.isEnabled());
    rig.host.windows.EnableWindows(true);

    QTest::mouseClick(rig.control<QPushButton>("cmdClose"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(!w.close());  // the close box only hides
    QVERIFY(!w.isVisible());
    QCOMPARE(rig.control<QComboBox>("cmbHomeYaxis_14")->currentIndex(), 1);  // settings survive
}

QTEST_MAIN(TestFrmParameter)
#include "tst_frm_parameter.moc"

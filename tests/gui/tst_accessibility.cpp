#include <QtTest>

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/SmallWindows.h"
#include "base/CancelToken.h"
#include "base/Messages.h"
#include "files/ui/FrmMessage.h"
#include "files/ui/FrmProgBar.h"
#include "files/ui/FrmVerifyReport.h"
#include "operation/ui/FrmJOY.h"
#include "operation/ui/FrmMain.h"
#include "operation/ui/MotionOperation.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"
#include "program/ui/FrmEditMsg.h"
#include "program/ui/FrmPrgEdit.h"
#include "program/ui/FrmPrgError.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Lamp.h"
#include "widgets/OnLineLabel.h"

using namespace kx4;
using kx4test::FakeSerialPort;
using kx4test::RecordingPrompter;

namespace {

struct Rig {
    FakeSerialPort port;
    RecordingPrompter prompter;
    Application app{port, prompter};

    // Start-up without a controller ("Cominucation Open Error."); the
    // operator picks the model.
    explicit Rig(const QString& model) {
        app.setStyleChooser([model] { return model; });
        prompter.expect();
        app.Main();
    }
    FrmMain& main() { return app.frmMain(); }
    FrmPrgEdit& editor() { return app.frmPrgEdit(); }
};

// A name says something when it holds at least two letters: "-", "C", "0"
// or "X" alone do not tell a control apart.
bool saysSomething(const QString& name) {
    return std::count_if(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }) >= 2;
}

// Parts that Qt builds inside its own controls (the tab bar of a tab widget,
// the scroll bars of a text box, the headers of a table) are reported by the
// control they belong to.
bool isQtPart(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
        if (w != widget && qobject_cast<const QAbstractItemView*>(w)) return true;
    }
    return false;
}

bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Labels that show a value (a position, a state, an error, a lamp) rather
// than a caption: the link label, progress bars, named labels whose text
// alone says nothing, and labels given a name.
bool isValueDisplay(const QWidget* w) {
    if (qobject_cast<const OnLineLabel*>(w) || qobject_cast<const QProgressBar*>(w)) return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    // A label with a buddy is the caption of that control.
    if (!label || label->buddy()) return false;
    if (!label->accessibleName().isEmpty()) return true;
    return !label->objectName().isEmpty() && !saysSomething(label->text());
}

// "cmdRun_0"; a part whose own name other parts share, with its control's:
// "upSpeed5_0/up".
QString controlId(const QWidget* w) {
    const QString own = w->objectName();
    if (own.isEmpty()) return QString::fromLatin1(w->metaObject()->className());
    QWidget* window = w->window();
    const auto namesakes = window->findChildren<QWidget*>(own);
    const auto inWindow = std::count_if(namesakes.begin(), namesakes.end(),
                                        [window](QWidget* n) { return n->window() == window; });
    if (inWindow > 1 && w->parentWidget()) return w->parentWidget()->objectName() + '/' + own;
    return own;
}

// What is wrong with the names of one window, one line per fault.
QStringList nameFaults(QWidget* window) {
    QStringList faults;
    QHash<QString, QString> owner;  // name -> control
    const QString windowName = window->objectName();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || isQtPart(w, window)) continue;
        const bool control = isControl(w);
        if (!control && !isValueDisplay(w)) continue;
        // The name given; else what assistive tools find by themselves. (On Linux
        // Qt reports a list's current entry as its name and its label apart.)
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = !w->accessibleName().isEmpty() ? w->accessibleName()
                             : face                         ? face->text(QAccessible::Name)
                                                            : QString();
        const QString id = controlId(w);
        if (!saysSomething(name)) {
            faults << QStringLiteral("%1: %2 has no accessible name%3")
                          .arg(windowName, id,
                               name.isEmpty() ? QString()
                                              : QStringLiteral(" (only \"%1\")").arg(name));
        } else if (owner.contains(name)) {
            faults << QStringLiteral("%1: %2 and %3 are both called \"%4\"")
                          .arg(windowName, owner[name], id, name);
        } else {
            owner.insert(name, id);
        }
        if (control && !(w->focusPolicy() & Qt::TabFocus))
            faults << QStringLiteral("%1: %2 cannot be reached with Tab").arg(windowName, id);
    }
    return faults;
}

// Every window the program has built and not yet destroyed.
QList<QWidget*> programWindows() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow() && w->objectName().startsWith(QLatin1String("frm"))) windows << w;
    return windows;
}

QString focusId() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? controlId(focus) : QStringLiteral("(nothing)");
}

// Where Tab takes the focus, starting at `first`, for `count` steps.
QStringList tabWalk(QWidget* first, qsizetype count) {
    first->setFocus(Qt::TabFocusReason);
    QStringList visited{focusId()};
    while (visited.size() < count) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusId();
    }
    return visited;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { kx4test::isolateSettings(); }

    void everyWindowNamesItsControls_data() {
        QTest::addColumn<QString>("model");
        QTest::newRow("2-axis") << "KX4S2AU";
        QTest::newRow("1-axis") << "KX4S1A";
    }
    void everyWindowNamesItsControls() {
        QFETCH(QString, model);
        QTest::failOnWarning(QRegularExpression("accessible name"));
        Rig rig(model);
        // The windows opened from the Help menu.
        rig.main().menuVersion->trigger();
        rig.main().menuTraffic->trigger();
        rig.main().menuConnectionCheck->trigger();
        rig.main().menuTrend->trigger();
        // The windows made for each showing.
        FrmSplash splash;
        FrmConnectMsg notice;
        FrmSelStyle selection;
        CancelToken cancel;
        FrmProgBar progress(cancel);
        FrmEditMsg editNotice;
        FrmMessage choice(LoadMessage(126));
        FrmVerifyReport verifyReport(
            {ImageMismatch{ImageRegister{ImageRegister::Program, X, 5}, 0x1F000000u, 0xFFFFFFFFu}});
        FrmPrgError errorReport("REG 0 X: Please input numcer from 0 to 63 for REG.\r\n");
        // The legend labels as the editor shows them: numbers under a heading.
        rig.editor().RefreshLegend();

        QStringList names;
        QStringList faults;
        for (QWidget* window : programWindows()) {
            names << window->objectName();
            faults << nameFaults(window);
        }
        names.sort();
        for (const char* expected :
             {"frmAbout", "frmConnectMsg", "frmConnectionCheck", "frmEditMsg", "frmIO", "frmJOY",
              "frmMain", "frmMessage", "frmParameter", "frmPrgEdit", "frmPrgError", "frmProgBar",
              "frmSelStyle", "frmSplash", "frmTraffic", "frmTrend", "frmVerifyReport"})
            QVERIFY2(names.contains(QLatin1String(expected)), expected);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check itself: a symbol caption, a shared name and a button that Tab
    // skips are each reported with window and control.
    void checkNamesTheFaultyControls() {
        QWidget window;
        window.setObjectName("frmSample");
        auto* minus = new QPushButton("-", &window);
        minus->setObjectName("cmdMinus");
        auto* first = new QPushButton("Run", &window);
        first->setObjectName("cmdFirst");
        auto* second = new QPushButton("Go", &window);
        second->setObjectName("cmdSecond");
        second->setAccessibleName("Run");
        second->setFocusPolicy(Qt::NoFocus);
        auto* value = new QLabel("0", &window);
        value->setObjectName("lblValue");
        new QLabel("A caption", &window);
        QCOMPARE(nameFaults(&window),
                 (QStringList{"frmSample: cmdMinus has no accessible name (only \"-\")",
                              "frmSample: cmdFirst and cmdSecond are both called \"Run\"",
                              "frmSample: cmdSecond cannot be reached with Tab",
                              "frmSample: lblValue has no accessible name (only \"0\")"}));
    }

    void namesSayWhatTheControlIs_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* tag, const char* window, const char* control,
                            const char* name) { QTest::newRow(tag) << window << control << name; };
        row("jog", "frmMain", "cmdRun_2", "X jog plus");
        row("stop", "frmMain", "cmdStop_1", "Y jog stop");
        row("preset", "frmMain", "txtPulse_0", "X preset");
        row("speed5", "frmMain", "txtSpeed5_1", "Speed5 of Y");
        row("up-down", "frmMain", "upSpeed5_0/down", "Speed5 of X down");
        row("register", "frmMain", "txtReg", "Program register");
        row("error code", "frmMain", "lblError_0", "Error code");
        row("run lamp", "frmMain", "pctRun_1", "Y run lamp");
        row("editor register", "frmPrgEdit", "txtReg", "Program register");
        row("editor command", "frmPrgEdit", "cmbSet_0", "X command");
        row("editor data", "frmPrgEdit", "txtData_1", "Y data");
        row("editor sub data", "frmPrgEdit", "txtSubData_0", "X sub data");
        row("editor speed", "frmPrgEdit", "cmbSet_6", "Y speed");
        row("editor link", "frmPrgEdit", "lblOnLine", "Link state");
    }
    void namesSayWhatTheControlIs() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        Rig rig("KX4S2AU");
        QWidget* shown = window == "frmPrgEdit" ? static_cast<QWidget*>(&rig.editor())
                                                : static_cast<QWidget*>(&rig.main());
        QWidget* w = findInWindow(*shown, control);
        QVERIFY(w);
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), name);
    }

    // A value display keeps its name and reports what it shows as its value,
    // which is what a screen reader reads when the display announces a change.
    void valueDisplaysReportWhatTheyShow() {
        Rig rig("KX4S2AU");
        FrmMain& main = rig.main();
        const auto value = [](QWidget* display) {
            return QAccessible::queryAccessibleInterface(display)->text(QAccessible::Value);
        };
        QCOMPARE(value(main.lblOnLine), QString("Off Line"));
        QCOMPARE(value(rig.editor().lblOnLine), QString("Off Line"));
        QCOMPARE(value(main.pctRun[1]), QString("Off"));

        main.lblPosition[0]->setText("1,234");
        rig.app.host.display.setOnLine(true);
        rig.app.host.display.setErrorLabels("501", "X Axis is already driving now.");
        rig.app.host.status.showLamp(LampGroup::Run, 1, true);

        QCOMPARE(
            QAccessible::queryAccessibleInterface(main.lblPosition[0])->text(QAccessible::Name),
            QString("X position"));
        QCOMPARE(value(main.lblPosition[0]), QString("1,234"));
        QCOMPARE(value(main.lblOnLine), QString("On Line"));
        QCOMPARE(value(rig.editor().lblOnLine), QString("On Line"));
        QCOMPARE(value(main.lblError[0]), QString("501"));
        QCOMPARE(value(main.lblError[1]), QString("X Axis is already driving now."));
        QCOMPARE(value(main.pctRun[1]), QString("On"));
        QCOMPARE(QAccessible::queryAccessibleInterface(main.pctRun[1])->role(),
                 QAccessible::StaticText);
    }

    void joystickNamesFollowTheLayout_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("names");  // left, top, top-left, left stop
        QTest::newRow("design X+-") << "X+-"
                                    << QStringList{"Left jog, X minus", "Top jog, Y plus",
                                                   "Top-left jog, X minus Y plus", "Left stop, X"};
        QTest::newRow("Y-+") << "Y-+"
                             << QStringList{"Left jog, Y plus", "Top jog, X minus",
                                            "Top-left jog, X minus Y plus", "Left stop, Y"};
    }
    void joystickNamesFollowTheLayout() {
        QFETCH(QString, layout);
        QFETCH(QStringList, names);
        Rig rig("KX4S2AU");
        FrmJOY& joy = rig.app.motion().joystick();
        rig.app.host.settings.setJoyLayout(layout);
        joy.LoadLayout();
        QCOMPARE(joy.cmdRun[FrmJOY::Left]->accessibleName(), names[0]);
        QCOMPARE(joy.cmdRun[FrmJOY::Top]->accessibleName(), names[1]);
        QCOMPARE(joy.cmdRunXY[0]->accessibleName(), names[2]);
        QCOMPARE(joy.cmdStop[FrmJOY::StopLeft]->accessibleName(), names[3]);
    }

    void mainWindowTabFollowsTheLayout() {
        Rig rig("KX4S2AU");
        FrmMain& main = rig.main();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Row by row, X before Y, left to right; then the groups from the
        // left; then the buttons at the bottom; then the window itself, whose
        // key presses clear the error display. Tab enters a set of option
        // buttons at its first; the arrow keys move within the set.
        const QStringList expected{
            "cmdRun_0",      "cmdStop_0",       "cmdRun_2",        "cmdClear_0",   "txtPulse_0",
            "txtSpeed5_0",   "upSpeed5_0/up",   "upSpeed5_0/down", "cmbSpeedR_0",  "cmdRun_1",
            "cmdStop_1",     "cmdRun_3",        "cmdClear_1",      "txtPulse_1",   "txtSpeed5_1",
            "upSpeed5_1/up", "upSpeed5_1/down", "cmbSpeedR_1",     "optJog_0",     "optSpeed_0",
            "chkHome_0",     "chkHome_1",       "cmdHome_0",       "cmdHome_1",    "txtReg",
            "VScroll1",      "chkProgram_0",    "chkProgram_1",    "cmdProgram_0", "cmdProgram_1",
            "cmdProgram_2",  "cmdReset",        "cmdPosSet",       "cmdJOY",       "cmdDsp_0",
            "cmdDsp_1",      "cmdDsp_2",        "cmdDsp_3",        "frmMain",      "cmdRun_0"};
        QCOMPARE(tabWalk(main.cmdRun[0], expected.size()), expected);
    }

    void joystickTabFollowsTheLayout() {
        Rig rig("KX4S2AU");
        FrmJOY& joy = rig.app.motion().joystick();
        joy.show();
        joy.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&joy));
        const QStringList expected{"cmdRunXY_0", "cmdRun_2",  "cmdRunXY_1",     "cmdStop_2",
                                   "cmbXY",      "cmdRun_0",  "cmdStop_0",      "cmdStop_4",
                                   "cmdStop_1",  "cmdRun_1",  "cmbDirection_0", "cmdStop_3",
                                   "cmdRunXY_3", "cmdRun_3",  "cmdRunXY_2",     "cmbDirection_1",
                                   "cmdClose",   "cmdRunXY_0"};
        QCOMPARE(tabWalk(joy.cmdRunXY[0], expected.size()), expected);
    }

    // The grid, the register, the X line and the Y line from left to right,
    // then the buttons. Tab skips what the row's commands leave disabled or
    // hidden, so the rows give each line a move and a pair command in turn.
    void programEditorTabFollowsTheLayout_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("xRow");  // command, data, speed, timer, End P, Both
        QTest::addColumn<QStringList>("yRow");
        QTest::addColumn<QStringList>("lines");  // what Tab reaches between VScroll1 and cmdEdit_0
        QTest::newRow("X move, Y pair")
            << "KX4S2AU" << QStringList{"ABS", "100", "1", "0", "0", "0"}
            << QStringList{"IJP", "2-17", "", "", ""}
            << QStringList{"cmbSet_0", "txtData_0", "cmbSet_1",  "cmbSet_2",    "cmbSet_3",
                           "cmbSet_4", "cmbSet_5",  "txtData_1", "txtSubData_1"};
        QTest::newRow("X pair, Y move")
            << "KX4S2AU" << QStringList{"OTP", "3-500", "", "", "", ""}
            << QStringList{"INC", "-20", "2", "1", "1"}
            << QStringList{"cmbSet_0",  "txtData_0", "txtSubData_0", "cmbSet_5",
                           "txtData_1", "cmbSet_6",  "cmbSet_7",     "cmbSet_8"};
        QTest::newRow("1-axis move")
            << "KX4S1A" << QStringList{"ABS", "100", "1", "0", "0"} << QStringList{}
            << QStringList{"cmbSet_0", "txtData_0", "cmbSet_1", "cmbSet_2", "cmbSet_3"};
    }
    void programEditorTabFollowsTheLayout() {
        QFETCH(QString, model);
        QFETCH(QStringList, xRow);
        QFETCH(QStringList, yRow);
        QFETCH(QStringList, lines);
        Rig rig(model);
        FrmPrgEdit& editor = rig.editor();
        const auto toRow = [](const QStringList& cells) {
            ProgramRow row;
            for (int i = 0; i < cells.size(); ++i) row.field(i) = cells[i];
            return row;
        };
        rig.app.programs().table.setRow(X, 0, toRow(xRow), xRow.size());
        if (!yRow.isEmpty()) rig.app.programs().table.setRow(Y, 0, toRow(yRow), yRow.size());
        editor.ResetToFirstRow();
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));

        const QStringList expected =
            QStringList{"MSFlexGrid1", "txtReg", "VScroll1"} + lines +
            QStringList{"cmdEdit_0", "cmdEdit_1", "cmdClose", "MSFlexGrid1"};
        QCOMPARE(tabWalk(editor.MSFlexGrid1, expected.size()), expected);
        // Walking through changed nothing.
        QCOMPARE(editor.txtReg->text(), QString("0"));
        QVERIFY(!editor.editPending());
    }

    // Without a mouse: the arrow keys move the grid's register and the scroll
    // bar's, and the editor's menus open with their letters.
    void programEditorWorksFromTheKeyboard() {
        Rig rig("KX4S2AU");
        FrmPrgEdit& editor = rig.editor();
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.VScroll1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor.VScroll1, Qt::Key_Down);
        QCOMPARE(editor.txtReg->text(), QString("1"));
        QCOMPARE(editor.MSFlexGrid1->currentIndex().row(), 1);
        editor.MSFlexGrid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor.MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(editor.txtReg->text(), QString("2"));
        QCOMPARE(editor.VScroll1->value(), 2);

        QMenu* edit = editor.findChild<QMenu*>("menuEditTop");
        QVERIFY(edit);
        QCOMPARE(edit->title(), QString("Edit(&E)"));
        QTest::keyClick(&editor, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(edit->isVisible());
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
    }

    // The report, then its buttons as they stand, left to right.
    void programErrorTabFollowsTheLayout() {
        FrmPrgError report("REG 5 X: Data is out of range.\r\n");
        report.show();
        report.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        const QStringList expected{"txtMessage", "cmdClose_1", "cmdClose_0", "txtMessage"};
        QCOMPARE(tabWalk(report.txtMessage, expected.size()), expected);
    }

    void menuMnemonicsOpenTheMenus() {
        Rig rig("KX4S2AU");
        FrmMain& main = rig.main();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The captions stay as designed; the letter in brackets is the mnemonic.
        QCOMPARE(main.menuMain[0]->title(), QString("File(&F)"));
        QCOMPARE(main.menuMain[1]->title(), QString("Option(&O)"));
        QCOMPARE(main.menuMain[2]->title(), QString("Help(&H)"));
        QCOMPARE(main.menuFile[0]->text(), QString("Open(&O)..."));
        for (int i = 0; i < 3; ++i) {
            const Qt::Key letters[] = {Qt::Key_F, Qt::Key_O, Qt::Key_H};
            QTest::keyClick(&main, letters[i], Qt::AltModifier);
            QTRY_VERIFY2(main.menuMain[i]->isVisible(), qPrintable(main.menuMain[i]->title()));
            QTest::keyClick(main.menuMain[i], Qt::Key_Escape);
            QTRY_VERIFY(!main.menuMain[i]->isVisible());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main,
                            Qt::Key_Escape);
        }
        // Alt+H, then V: the version window.
        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(main.menuMain[2]->isVisible());
        QTest::keyClick(main.menuMain[2], Qt::Key_V);
        QTRY_VERIFY(main.findChild<FrmAbout*>());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

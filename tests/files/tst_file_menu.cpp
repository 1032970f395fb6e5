// The program with its File menu, data files and exit prompt, on a register
// controller behind a fake port: the start-up upload, every close path of the
// main window, saving and reading files, and the progress window's Cancel.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "FileMenuRig.h"
#include "FileSizeLimit.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "base/Messages.h"
#include "files/ui/DataFiles.h"
#include "files/ui/ExitPrompt.h"
#include "files/ui/FrmMessage.h"
#include "files/ui/FrmProgBar.h"
#include "operation/ui/FrmMain.h"
#include "parameters/ui/FrmParameter.h"
#include "program/ProgramStore.h"
#include "program/ProgramTable.h"

using namespace kx4;
using namespace kx4test;

namespace {

// The save question the exit tests expect when data is unsaved. It is loaded once, before any test
// runs.
const QString kSaveQuestionText = LoadMessage(125);

// The default version string reports the 2-axis model. The register set here is read during the
// start-up upload. startUpUploadsEveryAxisOfTheModel expects the matching parameter box to show
// 20.
struct AppRig : FileMenuRig {
    explicit AppRig(const QString& ver = QStringLiteral("VER KX4S2AU V1.04 AX:2,1"))
        : FileMenuRig(ver) {
        controller.setReg('X', 0x75, 0x00140032);  // Drive Speed 1 of X: 20
    }
    // Looks the box up by object name. The result is null if the parameter window has no such box.
    QLineEdit* box(const char* name) { return app.frmParameter().findChild<QLineEdit*>(name); }
    // Each matching line adds the bool as 0 or 1.
    int linesStarting(const QString& prefix) const {
        int n = 0;
        for (const QString& line : port.written) n += line.startsWith(prefix);
        return n;
    }
    // Presses a button of frmMessage as soon as it shows.
    void answerChoice(const QString& button) {
        // A zero timeout runs on the next pass of the event loop. Because the caller then closes
        // the main window, that pass happens inside the message window's own modal loop after it
        // shows. "close" shuts the window by its close box instead of a button. A failed QVERIFY
        // here only leaves the lambda, but the test is still marked failed.
        QTimer::singleShot(0, [button] {
            auto* window = qobject_cast<FrmMessage*>(QApplication::activeModalWidget());
            QVERIFY(window);
            if (button == QLatin1String("close"))
                window->close();
            else
                QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }
};

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so any expected content then compares
    // unequal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The five ways of closing the main window that exitPromptOnEveryClosePath drives.
enum class ClosePath { ExitButton, ExitMenu, CloseBox, WindowManager, SessionEnd };

}  // namespace

// Declared so these types can be QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(ClosePath)
Q_DECLARE_METATYPE(kx4::AxisFlags)

class TestFileMenu : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so settings written by one test never reach the next.
    void init() { isolateSettings(); }
    void startUpUploadsEveryAxisOfTheModel_data();
    void startUpUploadsEveryAxisOfTheModel();
    void exitPromptOnEveryClosePath_data();
    void exitPromptOnEveryClosePath();
    void nothingChangedClosesWithoutTheQuestion();
    void choiceWindowDecides_data();
    void choiceWindowDecides();
    void savedFileReadBackOnLineIsDownloaded();
    void fileOfTheOtherModelAsksForAnother();
    void failedSaveKeepsTheOldFile();
    void progressCancelWorksWhileTheWindowsAreLocked();
    void hangUpDuringARunShowsOneMessage_data();
    void hangUpDuringARunShowsOneMessage();
    void failedReadBackAfterOpenKeepsTheQuestion();
    void stoppedReadMarksOnlyItsPart_data();
    void stoppedReadMarksOnlyItsPart();
    void openRefusesWhatIsNoFile();
};

void TestFileMenu::startUpUploadsEveryAxisOfTheModel_data() {
    QTest::addColumn<QString>("ver");
    QTest::addColumn<bool>("twoAxis");
    QTest::newRow("2-axis") << "VER KX4S2AU V1.04 AX:2,1" << true;
    QTest::newRow("1-axis") << "VER KX4S1A  V1.04 AX:1,0" << false;
}

void TestFileMenu::startUpUploadsEveryAxisOfTheModel() {
    QFETCH(QString, ver);
    QFETCH(bool, twoAxis);
    AppRig rig(ver);
    QVERIFY(rig.app.Main());
    // Each axis the model has gets 14 + 64 register reads. The 1-axis model reads nothing of Y.
    QCOMPARE(rig.linesStarting("IXR X"), 14 + 64);
    QCOMPARE(rig.linesStarting("IXR Y"), twoAxis ? 14 + 64 : 0);
    QCOMPARE(rig.box("txtParaXaxis_4")->text(), QStringLiteral("20"));
    // Row 0 comes from the fake controller, and its number is shown grouped as "1,000".
    QCOMPARE(rig.app.programs().table.cell(0, 1), QStringLiteral("ABS"));
    QCOMPARE(rig.app.programs().table.cell(0, 2), QStringLiteral("1,000"));
    QVERIFY(rig.prompter.shown.isEmpty());
    QVERIFY(rig.main().isVisible());
    QVERIFY(rig.main().centralWidget()->isEnabled());
}

void TestFileMenu::exitPromptOnEveryClosePath_data() {
    QTest::addColumn<ClosePath>("path");
    QTest::newRow("Exit button") << ClosePath::ExitButton;
    QTest::newRow("File menu Exit") << ClosePath::ExitMenu;
    QTest::newRow("close box") << ClosePath::CloseBox;
    QTest::newRow("window manager") << ClosePath::WindowManager;
    QTest::newRow("end of the session") << ClosePath::SessionEnd;
}

void TestFileMenu::exitPromptOnEveryClosePath() {
    QFETCH(ClosePath, path);
    AppRig rig;
    QVERIFY(rig.start());
    // Marking only Y's program unsaved is enough to make every close path ask the save question.
    rig.app.programs().marks.setDirty(Y, true);
    // The session asks once and the close that follows does not ask again.
    const auto close = [&] {
        switch (path) {
            case ClosePath::ExitButton:
                QTest::mouseClick(rig.main().cmdDsp[3], Qt::LeftButton);
                break;
            case ClosePath::ExitMenu:
                rig.main().menuFile[6]->trigger();
                break;
            case ClosePath::CloseBox:
                rig.main().close();
                break;
            case ClosePath::WindowManager:
                rig.main().windowHandle()->close();
                break;
            case ClosePath::SessionEnd:
                if (rig.app.CommitData(true)) rig.main().close();
                break;
        }
    };
    // With Cancel, every path leaves the window open. On the session path, CommitData returns
    // without consent, so close() is not called.
    rig.prompter.answers = {Answer::Cancel};
    close();
    QCOMPARE(rig.prompter.shown, QStringList{kSaveQuestionText});
    QCOMPARE(rig.prompter.prompts[0].buttons, PromptButtons::YesNoCancel);
    QCOMPARE(rig.prompter.prompts[0].defaultAnswer, Answer::Cancel);
    QVERIFY(rig.main().isVisible());

    rig.prompter.shown.clear();
    // With No, the window closes without saving. shown holds one question, so the session path's
    // following close did not ask again.
    rig.prompter.answers = {Answer::No};
    close();
    QCOMPARE(rig.prompter.shown, QStringList{kSaveQuestionText});
    QVERIFY(!rig.main().isVisible());
}

void TestFileMenu::nothingChangedClosesWithoutTheQuestion() {
    AppRig rig;
    QVERIFY(rig.start());
    rig.prompter.answers = {Answer::Cancel};
    // With nothing unsaved, the Exit button still asks, with a different message. Cancel keeps the
    // window open.
    QTest::mouseClick(rig.main().cmdDsp[3], Qt::LeftButton);
    QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(145)});
    QVERIFY(rig.main().isVisible());
    rig.prompter.shown.clear();
    // The close box asks nothing when no data is unsaved.
    rig.main().close();
    QVERIFY(rig.prompter.shown.isEmpty());
    QVERIFY(!rig.main().isVisible());
}

void TestFileMenu::choiceWindowDecides_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("writes32");
    // Only Download closes the window. It writes 3 + 64 32-bit registers for each of the two axes.
    QTest::newRow("Download") << "cmdExec_0" << true << 2 * (3 + 64);
    QTest::newRow("File, dialog cancelled") << "cmdExec_1" << false << 0;
    QTest::newRow("Cancel") << "cmdExec_2" << false << 0;
    QTest::newRow("close box") << "close" << false << 0;
}

void TestFileMenu::choiceWindowDecides() {
    QFETCH(QString, button);
    QFETCH(bool, closes);
    QFETCH(int, writes32);
    AppRig rig;
    QVERIFY(rig.start());
    // A chooser that returns an empty path stands for a cancelled file dialog, so the File button
    // leaves the window open.
    rig.files().setChooser([](DataFiles::Mode, const QString&) { return QString(); });
    // Changed parameters plus Yes to the question open the choice window that answerChoice then
    // answers.
    rig.app.parameters.setChanged(X, true);
    rig.prompter.answers = {Answer::Yes};
    rig.answerChoice(button);
    rig.main().close();
    QCOMPARE(rig.main().isVisible(), !closes);
    // Both axes' programs and position parameters are 32-bit writes.
    QCOMPARE(rig.linesStarting("IXS "), writes32);
}

void TestFileMenu::savedFileReadBackOnLineIsDownloaded() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    // The chooser returns the path without an extension, and the saved file is expected at path
    // plus ".kxd".
    const QString path = dir.filePath(QStringLiteral("setup"));  // the dialog adds .kxd
    rig.files().setChooser([&path](DataFiles::Mode, const QString&) { return path; });
    rig.app.programs().marks.setDirtyAxes({true, true});
    QVERIFY(rig.files().SaveDataFile());
    // A successful save clears the program marks of both axes and remembers the folder for the
    // next dialog.
    QCOMPARE(rig.app.programs().marks.dirtyAxes(), (AxisFlags{false, false}));
    QCOMPARE(rig.files().dataFolder(), dir.path());
    const QString saved = path + QStringLiteral(".kxd");
    QVERIFY(contents(saved).contains("\r\n00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/"));

    // Changes after the save, then the file read back while on line.
    rig.app.programs().table.setCell(0, 2, QStringLiteral("7"));
    // Puts a value there that differs from the file, so the later check proves the file's value
    // was written down.
    rig.controller.setReg('X', 0, 0xFFFFFFFF);
    rig.app.parameters.setChanged({true, true});
    // Clears the port log, so only the lines sent while opening are counted.
    rig.port.written.clear();
    const QString file = saved;
    rig.files().setChooser([&file](DataFiles::Mode, const QString&) { return file; });
    // Opening a file while on line asks nothing. It restores the table, downloads both axes and
    // clears the parameter marks.
    rig.main().menuFile[0]->trigger();
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.app.programs().table.cell(0, 2), QStringLiteral("1,000"));
    // Everything went down: 21 parameter registers and SET per axis, 64 program registers per axis.
    QCOMPARE(rig.linesStarting("SET "), 2);
    QCOMPARE(rig.linesStarting("IXS X") + rig.linesStarting("IHS X"), 21 + 64);
    QCOMPARE(rig.controller.reg('X', 0), 0x010003E8u);
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{false, false}));
}

void TestFileMenu::fileOfTheOtherModelAsksForAnother() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString other = dir.filePath(QStringLiteral("other.kxd"));
    const QString wrong = dir.filePath(QStringLiteral("wrong.kxd"));
    {
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header names the 1-axis model while the rig runs the 2-axis one. The second file has
        // no header at all.
        f.write("# KX4S1A-V1.00 Data File   11-Dec-26  09:05\r\n# X axis\r\n# MODE\r\n1/ 1\r\n");
        QFile g(wrong);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("hello\r\n");
    }
    QStringList offered{other, wrong};
    // The chooser hands out the two paths in turn, then an empty path that ends the loop. offered
    // being empty afterwards proves the dialog was offered twice.
    rig.files().setChooser([&offered](DataFiles::Mode, const QString&) {
        return offered.isEmpty() ? QString() : offered.takeFirst();
    });
    rig.app.parameters.setChanged({true, false});
    rig.prompter.expect();
    rig.prompter.expect();
    rig.files().OpenDataFile();
    // One message for each refused file, in the order they were offered.
    QCOMPARE(rig.prompter.shown, (QStringList{LoadMessage(150), LoadMessage(119)}));
    QVERIFY(offered.isEmpty());
    // No file was taken, so the parameter marks stay as set and nothing is sent.
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{true, false}));
    QVERIFY(rig.port.written.isEmpty());
}

void TestFileMenu::failedSaveKeepsTheOldFile() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("a.kxd"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    rig.files().setChooser([&path](DataFiles::Mode, const QString&) { return path; });
    rig.app.parameters.setChanged({true, true});
    // No tries again, Yes stops.
    rig.prompter.answers = {Answer::Ok, Answer::No, Answer::Ok, Answer::Yes};
    {
        // The save runs only while the size limit of 200 is in force. The limit ends with this
        // block, before the file is read back.
        FileSizeLimit limit(200);
        QVERIFY(!rig.files().SaveDataFile());
    }
    // Four prompts: an error, the retry question answered No, the error again, and the question
    // answered Yes.
    QCOMPARE(rig.prompter.shown.size(), 4);
    QVERIFY2(rig.prompter.shown[0].startsWith(QStringLiteral("Error No: ")),
             qPrintable(rig.prompter.shown[0]));
    QCOMPARE(rig.prompter.shown[1], LoadMessage(111));
    QCOMPARE(rig.prompter.shown[3], LoadMessage(111));
    // The failed save left the old file byte for byte, and the change marks stay set.
    QCOMPARE(contents(path), QByteArray("old contents\r\n"));
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{true, true}));
}

void TestFileMenu::progressCancelWorksWhileTheWindowsAreLocked() {
    AppRig rig;
    QVERIFY(rig.start());
    bool cancelEnabled = false;
    bool panelLocked = false;
    // The fake controller calls this for each command line. At the read of X5, the progress window
    // must be up with Cancel enabled while the main and parameter windows are disabled, and Cancel
    // is then clicked.
    rig.controller.onCommand = [&](const QString& line) {
        if (line != QLatin1String("IXR X5")) return;
        auto* progress = rig.main().findChild<FrmProgBar*>();
        QVERIFY(progress && progress->isVisible());
        panelLocked =
            !rig.main().centralWidget()->isEnabled() && !rig.app.frmParameter().isEnabled();
        cancelEnabled = progress->cmdCancel->isEnabled();
        QTest::mouseClick(progress->cmdCancel, Qt::LeftButton);
    };
    rig.main().menuUpPrg[1]->trigger();
    QVERIFY(panelLocked);
    QVERIFY(cancelEnabled);
    // The last line sent is the one during which Cancel was pressed, so nothing more went out
    // after it.
    QCOMPARE(rig.port.written.last(), QStringLiteral("IXR X5"));
    QVERIFY(rig.prompter.shown.isEmpty());
    QVERIFY(rig.main().centralWidget()->isEnabled());
    // After the cancel, no message shows, the main window is enabled again and the progress window
    // no longer exists.
    QVERIFY(rig.main().findChild<FrmProgBar*>() == nullptr);
}

// The port hangs up in the middle of a run: one message says the link was
// lost (no register fault after it), and the data stays as before the run.
void TestFileMenu::hangUpDuringARunShowsOneMessage_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("download") << false;
}

void TestFileMenu::hangUpDuringARunShowsOneMessage() {
    QFETCH(bool, upload);
    AppRig rig;
    QVERIFY(rig.start());
    // The parameter and program marks are set on different axes, so any clearing or setting by the
    // failed run would show.
    rig.app.parameters.setChanged({true, false});
    rig.app.programs().marks.setDirtyAxes({false, true});
    const ProgramTable::Cells cells = rig.app.programs().table.cells();
    // Unplugs on the upload's read of X5 or on the download's write of X5, whichever the run
    // reaches.
    rig.controller.onCommand = [&rig](const QString& line) {
        if (line == QLatin1String("IXR X5") || line.startsWith(QLatin1String("IXS X5,")))
            rig.port.unplug();
    };
    rig.prompter.expect();
    (upload ? rig.main().menuUpPrg[1] : rig.main().menuDownPrg[1])->trigger();
    QCOMPARE(rig.prompter.shown, QStringList{LoadMessage(118)});
    // After the hang-up the host is off line and the table cells match the copy taken before the
    // run.
    QVERIFY(!rig.app.host.state.Connected());
    QCOMPARE(rig.app.programs().table.cells(), cells);
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{true, false}));
    QCOMPARE(rig.app.programs().marks.dirtyAxes(), (AxisFlags{false, true}));
    QVERIFY(rig.main().centralWidget()->isEnabled());
}

// A file read while on line is downloaded and read back; a register the
// controller did not take leaves its axis marked, so the exit prompt asks.
void TestFileMenu::failedReadBackAfterOpenKeepsTheQuestion() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("a.kxd"));
    rig.files().setChooser([&path](DataFiles::Mode, const QString&) { return path; });
    // Gives Y a value to be saved, so the saved file differs from what the controller holds.
    rig.app.parameters.setParamText(Y, 4, QStringLiteral("33"));  // Drive Speed 1 of Y
    QVERIFY(rig.files().SaveDataFile());
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{false, false}));
    // The fake controller drops writes that start with this prefix, so the read-back finds that
    // register unchanged.
    rig.controller.ignoredWrites = {QStringLiteral("IHS YEB,")};
    QTimer closer;  // the read-back report is modal
    // Fires every 20 ms for the rest of the test and closes any modal window that is up at that
    // moment, so OpenDataFile does not stay blocked.
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* report = QApplication::activeModalWidget()) report->close();
    });
    closer.start(20);
    rig.files().OpenDataFile();
    // The dropped write was sent exactly once. Only Y is left marked changed, and the exit prompt
    // still sees unsaved data.
    QVERIFY(rig.linesStarting(QStringLiteral("IHS YEB,0021")) == 1);
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{false, true}));
    QVERIFY(rig.app.fileMenu().exitPrompt().unsavedData());
}

// Reading stopped at a field that is no number: only the part it lies in
// is marked changed.
void TestFileMenu::stoppedReadMarksOnlyItsPart_data() {
    QTest::addColumn<QByteArray>("replace");
    QTest::addColumn<QByteArray>("with");
    QTest::addColumn<AxisFlags>("paramDirty");
    QTest::addColumn<AxisFlags>("programDirty");
    // Each row turns one "1000" into "1x00". The text that follows picks the field: the last X
    // parameter, the last Y parameter, or a program row. A bad program row marks the programs of
    // both axes.
    QTest::newRow("X parameter") << QByteArray("/ 1000/ 1000\r\n\r\n# Y axis")
                                 << QByteArray("/ 1000/ 1x00\r\n\r\n# Y axis")
                                 << AxisFlags{true, false} << AxisFlags{false, false};
    QTest::newRow("Y parameter") << QByteArray("/ 1000/ 1000\r\n\r\n# PROGRAM")
                                 << QByteArray("/ 1000/ 1x00\r\n\r\n# PROGRAM")
                                 << AxisFlags{false, true} << AxisFlags{false, false};
    QTest::newRow("program row") << QByteArray("ABS/ 1000/") << QByteArray("ABS/ 1x00/")
                                 << AxisFlags{false, false} << AxisFlags{true, true};
}

void TestFileMenu::stoppedReadMarksOnlyItsPart() {
    QFETCH(QByteArray, replace);
    QFETCH(QByteArray, with);
    QFETCH(AxisFlags, paramDirty);
    QFETCH(AxisFlags, programDirty);
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("a.kxd"));
    rig.files().setChooser([&path](DataFiles::Mode, const QString&) { return path; });
    QVERIFY(rig.files().SaveDataFile());
    QByteArray bytes = contents(path);
    QVERIFY(bytes.contains(replace));
    // The QVERIFY above ensures lastIndexOf finds the text, so the replacement never starts at -1.
    bytes.replace(bytes.lastIndexOf(replace), replace.size(), with);
    {
        QFile f(path);
        // Truncate drops the old bytes, so the edited file is exactly the replaced content.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    rig.port.written.clear();
    rig.prompter.answers = {Answer::Ok, Answer::Yes};  // the error, then "stop reading"
    rig.files().OpenDataFile();
    // Two prompts: the read error, then the question whether to stop, which is message 110.
    QCOMPARE(rig.prompter.shown.size(), 2);
    QCOMPARE(rig.prompter.shown[1], LoadMessage(110));
    QCOMPARE(rig.app.parameters.changedAxes(), paramDirty);
    QCOMPARE(rig.app.programs().marks.dirtyAxes(), programDirty);
    // A stopped read sends no register write of either kind.
    QVERIFY(rig.port.written.filter(QRegularExpression(QStringLiteral("^I[XH]S "))).isEmpty());
}

// A named pipe nobody writes, or a folder, is refused at once: the window
// never waits on it.
void TestFileMenu::openRefusesWhatIsNoFile() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4files-XXXXXX"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.kxd"));
    // mkfifo returns 0 on success. No process writes to the pipe, so opening it for reading could
    // block.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QStringList offered{pipe, dir.path()};
    rig.files().setChooser([&offered](DataFiles::Mode, const QString&) {
        return offered.isEmpty() ? QString() : offered.takeFirst();
    });
    rig.app.parameters.setChanged({true, false});
    rig.prompter.expect();
    rig.prompter.expect();
    // Each call takes one path from the chooser: first the pipe, then the folder.
    rig.files().OpenDataFile();
    rig.files().OpenDataFile();
    // Each refusal names the path it was given.
    QCOMPARE(rig.prompter.shown,
             (QStringList{pipe + QStringLiteral(" is no regular file: only a data file can be "
                                                "opened."),
                          dir.path() + QStringLiteral(" is no regular file: only a data file "
                                                      "can be opened.")}));
    // Both refusals leave the parameter marks as set and send nothing to the port.
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{true, false}));
    QVERIFY(rig.port.written.isEmpty());
}

// The windows need a full widget application.
QTEST_MAIN(TestFileMenu)
#include "tst_file_menu.moc"

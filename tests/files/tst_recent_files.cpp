// The recent data files of the File menu and data files dropped on the main
// window: the list kept in the settings, the menu with missing files greyed,
// and both ways of opening giving what File > Open gives.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "FileMenuRig.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "TestEnv.h"
#include "app/ui/Application.h"
#include "app/ui/FileMenu.h"
#include "app/ui/RecentFilesMenu.h"
#include "base/AppSettings.h"
#include "base/Messages.h"
#include "files/RecentFiles.h"
#include "files/ui/DataFiles.h"
#include "operation/ui/FrmMain.h"
#include "program/ProgramStore.h"
#include "program/ProgramTable.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Adds to FileMenuRig a lookup of the Recent submenu and its numbered items by object name, a File
// > Save to a fixed path, and a file drop on the main window.
struct AppRig : FileMenuRig {
    QMenu* recentMenu() { return main().findChild<QMenu*>("menuRecent"); }
    // Items are named "menuRecent_<i>" counting from 0. This returns null when there is no item i,
    // which the tests use to check how long the list is.
    QAction* recentItem(int i) {
        return recentMenu()->findChild<QAction*>(QStringLiteral("menuRecent_%1").arg(i));
    }
    // Saves the editors to `path` through File > Save.
    bool save(const QString& path) {
        // The chooser is replaced so that Save writes to `path` without any file dialog.
        files().setChooser([path](DataFiles::Mode, const QString&) { return path; });
        return files().SaveDataFile();
    }
    // Sends a drag-enter and then a drop, both carrying one local-file URL, to the centre of the
    // main window. Both events must come back accepted, or the test fails here.
    void drop(const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = main().rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main(), &drop);
        QVERIFY(drop.isAccepted());
    }
};

// Overwrites `path` with `bytes`. The file is closed when `f` goes out of scope, so the contents
// are on disk before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Selects which of the two ways a data row opens a file. Q_DECLARE_METATYPE below lets QTest
// columns carry it.
enum class OpenBy { Recent, Drop };

}  // namespace

Q_DECLARE_METATYPE(OpenBy)

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before each test function, so every test starts from isolated settings with
    // an empty recent list.
    void init() { isolateSettings(); }
    void listKeepsEightNewestFirst_data();
    void listKeepsEightNewestFirst();
    void savedFileIsOfferedAndReadBack_data();
    void savedFileIsOfferedAndReadBack();
    void badFilesGiveTheMessagesOfOpen_data();
    void badFilesGiveTheMessagesOfOpen();
    void missingFileIsGreyedAndRemovable();
};

void TestRecentFiles::listKeepsEightNewestFirst_data() {
    // added: files used in order ("-name" removes it); expected: the list, newest first.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // In "used again", a second use of "a" moves it to the top without a duplicate: a,b,c,a gives
    // a,c,b.
    QTest::newRow("newest first") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
    QTest::newRow("used again moves to the top, once")
        << QStringList{"a", "b", "c", "a"} << QStringList{"a", "c", "b"};
    // Nine files are used but only eight are kept, so "1", the oldest, is dropped.
    QTest::newRow("the ninth pushes out the oldest")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
        << QStringList{"9", "8", "7", "6", "5", "4", "3", "2"};
    QTest::newRow("removed") << QStringList{"a", "b", "-a"} << QStringList{"b"};
    // "sub/../a" is the same file as "a" and must not make a second entry.
    QTest::newRow("another spelling of the same file")
        << QStringList{"a", "sub/../a"} << QStringList{"a"};
}

void TestRecentFiles::listKeepsEightNewestFirst() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    // Creates "sub" so that the spelling "sub/../a" passes through a folder that exists.
    QDir().mkpath(dir.filePath("sub"));
    AppSettings settings;
    {
        // The first RecentFiles lives in its own scope and is gone before the list is read back,
        // so the result can only come through the settings.
        RecentFiles recent(settings);
        for (const QString& step : steps) {
            // A leading '-' removes the file named by the rest of the step.
            if (step.startsWith('-'))
                recent.remove(dir.filePath(step.mid(1)));
            else
                recent.add(dir.filePath(step));
        }
    }
    // Flushes the settings so that a fresh AppSettings reads what was stored.
    settings.sync();
    // What the next run reads back from the settings.
    AppSettings nextRun;
    RecentFiles again(nextRun);
    QStringList names;
    // Paths are made relative to the temporary folder so they compare with the short names of the
    // rows.
    for (const QString& file : again.files()) names << QDir(dir.path()).relativeFilePath(file);
    QCOMPARE(names, expected);
}

void TestRecentFiles::savedFileIsOfferedAndReadBack_data() {
    QTest::addColumn<OpenBy>("by");
    QTest::newRow("from the menu") << OpenBy::Recent;
    QTest::newRow("dropped on the main window") << OpenBy::Drop;
}

void TestRecentFiles::savedFileIsOfferedAndReadBack() {
    QFETCH(OpenBy, by);
    AppRig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.recentMenu());
    // With isolated settings, the list starts empty and the menu has no item 0.
    QVERIFY(!rig.recentItem(0));
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4recent-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("setup.kxd"));
    QVERIFY(rig.save(path));
    QAction* item = rig.recentItem(0);
    QVERIFY(item);
    // An item reads as its number mnemonic plus the file name; its tooltip holds the full path.
    QCOMPARE(item->text(), QStringLiteral("&1 setup.kxd"));
    QCOMPARE(item->toolTip(), path);
    QVERIFY(item->isEnabled());

    // Changes after the save; the file read back puts the saved row back and,
    // on line, downloads it.
    rig.app.programs().table.setCell(0, 2, QStringLiteral("7"));
    // If opening from the list or by a drop asked the chooser, it would get a path with no file
    // behind it, and the checks below would fail.
    rig.files().setChooser(
        [](DataFiles::Mode, const QString&) { return QStringLiteral("/nowhere/no dialog here"); });
    rig.port.written.clear();
    if (by == OpenBy::Recent)
        item->trigger();
    else
        rig.drop(path);
    // QTRY_COMPARE keeps processing events until the cell matches or the timeout passes, because
    // the open may finish through queued events.
    QTRY_COMPARE(rig.app.programs().table.cell(0, 2), QStringLiteral("1,000"));
    QVERIFY(rig.prompter.shown.isEmpty());
    // The download of the restored row must reach X register 0 of the controller fake.
    QCOMPARE(rig.controller.reg('X', 0), 0x010003E8u);
    // Opening this way also makes the file's folder the data folder, as File > Open does.
    QCOMPARE(rig.files().dataFolder(), dir.path());
}

void TestRecentFiles::badFilesGiveTheMessagesOfOpen_data() {
    QTest::addColumn<OpenBy>("by");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("message");
    // A header naming another model must give message 150, where plain text gives 119.
    const QByteArray otherModel =
        "# KX4S1A-V1.00 Data File   11-Dec-26  09:05\r\n# X axis\r\n# MODE\r\n1/ 1\r\n";
    QTest::newRow("dropped, not a data file") << OpenBy::Drop << QByteArray("hello\r\n") << 119;
    QTest::newRow("dropped, other model") << OpenBy::Drop << otherModel << 150;
    QTest::newRow("recent, not a data file") << OpenBy::Recent << QByteArray("hello\r\n") << 119;
}

void TestRecentFiles::badFilesGiveTheMessagesOfOpen() {
    QFETCH(OpenBy, by);
    QFETCH(QByteArray, contents);
    QFETCH(int, message);
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4recent-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("bad.kxd"));
    // Only the Recent row saves first, so the file is on the list. It is then overwritten with bad
    // contents.
    if (by == OpenBy::Recent) QVERIFY(rig.save(path));  // on the list while it was good
    writeFile(path, contents);
    // Refreshed so the menu reflects the file as it is now on disk.
    rig.app.fileMenu().recentFilesMenu().refresh();
    // Marks the X parameters as changed. A failed open must leave this mark as it was, which is
    // checked after the message.
    rig.app.parameters.setChanged({true, false});
    rig.port.written.clear();
    rig.prompter.expect();
    if (by == OpenBy::Recent)
        rig.recentItem(0)->trigger();
    else
        rig.drop(path);
    QTRY_COMPARE(rig.prompter.shown, QStringList{LoadMessage(message)});
    // Waits 50 ms so that any second dialog queued behind the first has time to appear.
    QTest::qWait(50);
    QCOMPARE(rig.prompter.shown.size(), 1);  // no dialog came after it
    QCOMPARE(rig.app.parameters.changedAxes(), (AxisFlags{true, false}));
    // IXS, IHS and SET are the write commands the transfer tests show, so none of them may appear
    // here.
    for (const QString& line : rig.port.written)  // polls only, nothing written
        QVERIFY2(!line.startsWith("IXS") && !line.startsWith("IHS") && !line.startsWith("SET"),
                 qPrintable(line));
}

void TestRecentFiles::missingFileIsGreyedAndRemovable() {
    AppRig rig;
    QVERIFY(rig.start());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kx4recent-XXXXXX"));
    const QString kept = dir.filePath(QStringLiteral("kept.kxd"));
    const QString gone = dir.filePath(QStringLiteral("gone.kxd"));
    QVERIFY(rig.save(kept));
    // "gone" is saved last, so it becomes item 0 and "kept" moves to item 1.
    QVERIFY(rig.save(gone));
    QVERIFY(QFile::remove(gone));
    // The menu looks again when it opens.
    rig.main().menuMain[0]->popup({0, 0});
    rig.recentMenu()->popup({0, 0});
    QTRY_VERIFY(rig.recentMenu()->isVisible());
    QCOMPARE(rig.recentItem(0)->text(), QStringLiteral("&1 gone.kxd"));
    QVERIFY(!rig.recentItem(0)->isEnabled());
    QVERIFY(rig.recentItem(1)->isEnabled());
    const QString picture = qEnvironmentVariable("KX4_IMAGE_DIR");
    // A picture of the menu is saved only when KX4_IMAGE_DIR is set.
    if (!picture.isEmpty()) rig.recentMenu()->grab().save(picture + "/recent-files-menu.png");
    auto* removeMissing = rig.recentMenu()->findChild<QAction*>("menuRecentRemoveMissing");
    // The remove-missing action is enabled because a missing file is listed.
    QVERIFY(removeMissing && removeMissing->isEnabled());
    removeMissing->trigger();
    rig.recentMenu()->close();
    rig.main().menuMain[0]->close();
    // After removal, only "kept" remains; it is renumbered as item 0, and there is no item 1.
    QCOMPARE(rig.app.fileMenu().recentFiles().files(), QStringList{kept});
    QCOMPARE(rig.recentItem(0)->text(), QStringLiteral("&1 kept.kxd"));
    QVERIFY(!rig.recentItem(1));
    QVERIFY(rig.prompter.shown.isEmpty());
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recent_files.moc"

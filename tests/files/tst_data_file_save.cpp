// Saving a data file in one piece, and the checks on its name.
#include <unistd.h>
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "DataFileExample.h"
#include "FileSizeLimit.h"
#include "files/DataFileName.h"
#include "files/DataFileSave.h"
#include "files/DataFileWriter.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Eight header lines of a different version and time, so any change to the old file shows up.
const QByteArray kOldContents =
    QByteArray("# KX4S2AU-V1.00 Data File   01-Jan-20  10:00\r\n").repeated(8);

// An empty array when the file cannot be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE leave only this helper on failure; the test goes on and its own checks on
// the file then fail.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestDataFileSave : public QObject {
    Q_OBJECT
private slots:
    void replacesTheFileWhenComplete();
    void keepsTheOldFileWhenTheDiskFills();
    void failsWhereNoFileCanBeMade();
    void suffixCheck_data();
    void suffixCheck();
    void defaultExtension_data();
    void defaultExtension();
    void firstDataFolder();
};

// After a save over an existing file, the file holds exactly what WriteDataFile gives for the same
// image, and no other file is left in the folder.
void TestDataFileSave::replacesTheFileWhenComplete() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kxd"));
    putFile(path, kOldContents);
    const DataFileImage image = exampleImage(QStringLiteral("KX4S2AU"));
    QString error;
    QVERIFY(SaveDataFileAtomically(path, image, &error));
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QVERIFY(WriteDataFile(expected, image, &error));
    QCOMPARE(contents(path), expected.data());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kxd"});
}

void TestDataFileSave::keepsTheOldFileWhenTheDiskFills() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kxd"));
    putFile(path, kOldContents);
    QString error;
    {
        // While the limit is in force the save must fail; leaving the block lifts it before the
        // file is read back.
        FileSizeLimit limit(200);
        QVERIFY(!SaveDataFileAtomically(path, exampleImage(QStringLiteral("KX4S2AU")), &error));
    }
    // The error is the path, a colon and a blank, then the system's text for EFBIG.
    QCOMPARE(error, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The old file is untouched and no second file remains beside it.
    QCOMPARE(contents(path), kOldContents);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kxd"});
}

void TestDataFileSave::failsWhereNoFileCanBeMade() {
    QTemporaryDir dir;
    const DataFileImage image = exampleImage(QStringLiteral("KX4S1A"));
    // A path in a folder that does not exist, and the path of a folder itself: both must fail with
    // an error that begins with that path.
    for (const QString& path : {dir.filePath(QStringLiteral("missing/a.kxd")), dir.path()}) {
        QString error;
        QVERIFY(!SaveDataFileAtomically(path, image, &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
    }
    // Neither failed save may leave a file behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The check is case-sensitive and looks only at the last suffix: .KXD and .kxd.bak fail, and kxd
// without a dot fails.
void TestDataFileSave::suffixCheck_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("right");
    QTest::newRow("kxd") << "/home/op/axis.kxd" << true;
    QTest::newRow("capitals") << "/home/op/axis.KXD" << false;
    QTest::newRow("other extension") << "/home/op/axis.txt" << false;
    QTest::newRow("kxd inside") << "/home/op/axis.kxd.bak" << false;
    QTest::newRow("no dot") << "/home/op/axiskxd" << false;
}

void TestDataFileSave::suffixCheck() {
    QFETCH(QString, name);
    QFETCH(bool, right);
    QCOMPARE(HasDataFileSuffix(name), right);
}

void TestDataFileSave::defaultExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("none") << "/home/op/axis"
                          << "/home/op/axis.kxd";
    QTest::newRow("kxd") << "/home/op/axis.kxd"
                         << "/home/op/axis.kxd";
    QTest::newRow("other") << "/home/op/axis.txt"
                           << "/home/op/axis.txt";
    QTest::newRow("capitals") << "/home/op/axis.KXD"
                              << "/home/op/axis.KXD";
    // Only the file name is looked at: the dot in "op.d" does not count as an extension, so .kxd
    // is added.
    QTest::newRow("dot in the folder only") << "/home/op.d/axis"
                                            << "/home/op.d/axis.kxd";
}

// .kxd is added only when the name has no extension; other extensions and capitals are kept.
void TestDataFileSave::defaultExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(WithDataFileExtension(typed), saved);
    // The result passes the suffix check exactly when it ends in lowercase .kxd.
    QCOMPARE(HasDataFileSuffix(WithDataFileExtension(typed)), saved.endsWith(".kxd"));
}

// A first run keeps data files beside the program when it may write there,
// and in the home folder when the program is installed where it may not.
void TestDataFileSave::firstDataFolder() {
    // A folder of its own under the system temporary folder stands for the program's folder.
    QTemporaryDir program(QDir::tempPath() + QStringLiteral("/kx4prog-XXXXXX"));
    const QString home = QStringLiteral("/home/operator");
    // A folder that exists and can be written is kept; a folder that does not exist gives the home
    // folder.
    QCOMPARE(DefaultDataFolder(program.path(), home), program.path());
    QCOMPARE(DefaultDataFolder(program.filePath(QStringLiteral("gone")), home), home);
    // root can write even into a folder without write permission, so the last case cannot be
    // tested.
    if (::geteuid() == 0) QSKIP("root may write into any folder");
    // With only read and search permission left for the owner, the program folder cannot be
    // written, so the home folder is chosen.
    QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
    QCOMPARE(DefaultDataFolder(program.path(), home), home);
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_GUILESS_MAIN(TestDataFileSave)
#include "tst_data_file_save.moc"

// Settings that cannot be kept: the first value that cannot be written is
// told once, with the settings file; writable settings tell nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "TestEnv.h"
#include "base/AppSettings.h"

using namespace kx4;

class TestAppSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row, so each row starts with a fresh settings folder and no settings file.
    void init() { kx4test::isolateSettings(); }
    void writeFailureIsToldOnce_data();
    void writeFailureIsToldOnce();
};

void TestAppSettings::writeFailureIsToldOnce_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("writable") << "";
    QTest::newRow("a folder in the way") << "folder";
    QTest::newRow("a read-only file") << "read-only";
}

void TestAppSettings::writeFailureIsToldOnce() {
    QFETCH(QString, obstacle);
    AppSettings settings;
    const QString file = settings.fileName();
    // A folder at the settings file's own path makes every write to it fail.
    if (obstacle == QLatin1String("folder")) QVERIFY(QDir().mkpath(file));
    if (obstacle == QLatin1String("read-only")) {
        // A value is written first so the file exists before its write bits are taken away.
        settings.setPortName(QStringLiteral("COM1"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        if (QFileInfo(file).isWritable()) QSKIP("this user writes read-only files (root)");
    }
    QStringList told;
    // The handler is set after the setup above, so only the writes below can be told.
    settings.setWriteFailureHandler([&told](const QString& name) { told << name; });

    settings.setBaudRate(QStringLiteral("19200"));
    settings.setPortName(QStringLiteral("COM3"));
    // Two values go to the store before the sync; with an obstacle, told must still name the file
    // exactly once.
    settings.sync();

    QCOMPARE(told, obstacle.isEmpty() ? QStringList{} : QStringList{file});
    QCOMPARE(settings.writeFailed(), !obstacle.isEmpty());
    // A second store reads the file afresh, showing that the rate really reached it.
    if (obstacle.isEmpty()) QCOMPARE(AppSettings().baudRate(), QStringLiteral("19200"));
    if (!obstacle.isEmpty()) QVERIFY(AppSettings::WriteFailureText(file).contains(file));
}

QTEST_MAIN(TestAppSettings)
#include "tst_app_settings.moc"

/*
 * Tests the Lamp widget and the lookup of its image folder: each lamp test copies the state
 * pictures into a fresh temporary folder, builds a Lamp reading from it, and compares the pixmap's
 * cache key before and after setLit(true); the folder test builds a temporary prefix and checks
 * which image folder imageFolder picks.
 */
#include <QtTest>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "widgets/ImageFolder.h"
#include "widgets/Lamp.h"

using kx4::Lamp;

class TestLamp : public QObject {
    Q_OBJECT
private slots:
    void loadsThePictureOfEachState() {
        QTemporaryDir folder(QDir::tempPath() + "/kx4lamp-XXXXXX");
        for (const char* name : {"OnLamp.ico", "OffLamp.ico"})
            QVERIFY(QFile::copy(QStringLiteral(KX4_SOURCE_DIR "/image/") + name,
                                folder.filePath(name)));
        Lamp lamp(nullptr, folder.path());
        // The cache key tells pixmaps apart, so a changed key after lighting proves the lit
        // picture replaced the dark one.
        const qint64 dark = lamp.pixmap().cacheKey();
        QVERIFY(!lamp.pixmap().isNull());
        lamp.setLit(true);
        QVERIFY(lamp.isLit());
        // One load after lighting; the missing-picture case below expects zero, so a failed load
        // is not counted.
        QCOMPARE(lamp.loadCount(), 1);
        QVERIFY(lamp.pixmap().cacheKey() != dark);
    }

    void missingPictureLeavesTheOldOne() {
        QTemporaryDir folder(QDir::tempPath() + "/kx4lamp-XXXXXX");
        QVERIFY(QFile::copy(QStringLiteral(KX4_SOURCE_DIR "/image/OffLamp.ico"),
                            folder.filePath("OffLamp.ico")));
        Lamp lamp(nullptr, folder.path());
        const qint64 dark = lamp.pixmap().cacheKey();
        lamp.setLit(true);  // OnLamp.ico is missing
        // The lit state changes even though the picture cannot.
        QVERIFY(lamp.isLit());
        QCOMPARE(lamp.loadCount(), 0);
        QCOMPARE(lamp.pixmap().cacheKey(), dark);
    }

    // The pictures beside the executable win; an installed program finds them
    // under share/kx4host/image of its installation.
    void imageFolderOfTheProgram_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree") << QStringList{"bin/image"} << "bin/image";
        QTest::newRow("installed") << QStringList{"share/kx4host/image"} << "share/kx4host/image";
        QTest::newRow("beside wins")
            << QStringList{"bin/image", "share/kx4host/image"} << "bin/image";
        // With neither folder present the answer is still the folder beside the executable.
        QTest::newRow("neither: beside") << QStringList{} << "bin/image";
    }
    void imageFolderOfTheProgram() {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir prefix(QDir::tempPath() + "/kx4prefix-XXXXXX");
        QDir root(prefix.path());
        QVERIFY(root.mkpath("bin"));
        for (const QString& folder : folders) QVERIFY(root.mkpath(folder));
        // The bin folder stands in as the executable's directory.
        QCOMPARE(kx4::imageFolder(root.filePath("bin")), root.filePath(expected));
    }
};

QTEST_MAIN(TestLamp)
#include "tst_lamp.moc"

#include <QtTest>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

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
        const qint64 dark = lamp.pixmap().cacheKey();
        QVERIFY(!lamp.pixmap().isNull());
        lamp.setLit(true);
        QVERIFY(lamp.isLit());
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
        QVERIFY(lamp.isLit());
        QCOMPARE(lamp.loadCount(), 0);
        QCOMPARE(lamp.pixmap().cacheKey(), dark);
    }
};

QTEST_MAIN(TestLamp)
#include "tst_lamp.moc"

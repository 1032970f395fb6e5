// kx4cli runs without a display: its executable must not need the widget or
// GUI libraries, however the core grows.

#include <QProcess>
#include <QtTest>

#include "TestEnv.h"

class TestCliLinks : public QObject {
    Q_OBJECT
private slots:
    void noWidgetOrGuiLibrary();
};

void TestCliLinks::noWidgetOrGuiLibrary() {
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", kx4test::buildDir() + "/kx4cli"});
    QVERIFY(readelf.waitForFinished(10000));
    QCOMPARE(readelf.exitCode(), 0);
    const QString needed = QString::fromLatin1(readelf.readAllStandardOutput());
    QVERIFY2(needed.contains("libQt6Core.so"), qPrintable(needed));
    QVERIFY2(needed.contains("libQt6SerialPort.so"), qPrintable(needed));
    QVERIFY2(!needed.contains("Qt6Widgets"), qPrintable(needed));
    QVERIFY2(!needed.contains("Qt6Gui"), qPrintable(needed));
}

QTEST_GUILESS_MAIN(TestCliLinks)
#include "tst_cli_links.moc"

// The report window before a program download: "Download Cancel" ends the
// download, "Continue" and the close box let it go on.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "program/ui/FrmPrgError.h"

using namespace kx4;

class TestFrmPrgError : public QObject {
    Q_OBJECT
private slots:
    void buttonsDecideTheCancel_data();
    void buttonsDecideTheCancel();
};

// Each row names the button by its object name; an empty name means the window is closed instead,
// as the close box does.
void TestFrmPrgError::buttonsDecideTheCancel_data() {
    QTest::addColumn<QString>("button");  // empty: the close box
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("Download Cancel") << "cmdClose_1" << true;
    QTest::newRow("Continue") << "cmdClose_0" << false;
    QTest::newRow("close box") << "" << false;
}

void TestFrmPrgError::buttonsDecideTheCancel() {
    QFETCH(QString, button);
    QFETCH(bool, cancelled);
    // The message ends in "\r\n", but the text box gives it back ending in a single "\n".
    FrmPrgError window("REG NO:5 Y This data is necessary marked off by \"-\".\r\n");
    window.show();
    QCOMPARE(window.windowTitle(), QString("Program Error"));
    QCOMPARE(window.txtMessage->toPlainText(),
             QString("REG NO:5 Y This data is necessary marked off by \"-\".\n"));
    if (button.isEmpty())
        window.close();
    else
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    // All three ways hide the window, but only the "cmdClose_1" row expects downloadCancelled() to
    // be true.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.downloadCancelled(), cancelled);
}

QTEST_MAIN(TestFrmPrgError)
#include "tst_frm_prg_error.moc"

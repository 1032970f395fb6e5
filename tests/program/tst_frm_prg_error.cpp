// The report window before a program download: its buttons decide
// TransferCancel, its close box leaves it as it was.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "link/ControllerState.h"
#include "program/ui/FrmPrgError.h"

using namespace kx4;

class TestFrmPrgError : public QObject {
    Q_OBJECT
private slots:
    void buttonsDecideTheCancel_data();
    void buttonsDecideTheCancel();
};

void TestFrmPrgError::buttonsDecideTheCancel_data() {
    QTest::addColumn<QString>("button");  // empty: the close box
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("Download Cancel") << "cmdClose_1" << false << true;
    QTest::newRow("Continue") << "cmdClose_0" << true << false;
    QTest::newRow("close box, set") << "" << true << true;
    QTest::newRow("close box, clear") << "" << false << false;
}

void TestFrmPrgError::buttonsDecideTheCancel() {
    QFETCH(QString, button);
    QFETCH(bool, before);
    QFETCH(bool, after);
    ControllerState state;
    state.TransferCancel = before;
    FrmPrgError window(state, "REG NO:5 Y This data is necessary marked off by \"-\".\r\n");
    window.show();
    QCOMPARE(window.windowTitle(), QString("Program Error"));
    QCOMPARE(window.txtMessage->toPlainText(),
             QString("REG NO:5 Y This data is necessary marked off by \"-\".\n"));
    if (button.isEmpty())
        window.close();
    else
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(state.TransferCancel, after);
}

QTEST_MAIN(TestFrmPrgError)
#include "tst_frm_prg_error.moc"

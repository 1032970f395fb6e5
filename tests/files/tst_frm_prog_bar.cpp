// The progress window of a transfer run.
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include "files/ui/FrmProgBar.h"
#include "link/ControllerState.h"

using namespace kx4;

class TestFrmProgBar : public QObject {
    Q_OBJECT
private slots:
    void stagesStartAtZero();
    void escapeCancelsAsTheButtonDoes();
};

void TestFrmProgBar::stagesStartAtZero() {
    ControllerState state;
    FrmProgBar bar(state);
    bar.startStage(106, 28);
    for (int i = 0; i < 14; ++i) bar.advance();
    QCOMPARE(bar.ProgressBar1->value(), 14);
    bar.startStage(107, 128);
    QCOMPARE(bar.lblMsg->text(), QStringLiteral("Program Upload."));
    QCOMPARE(bar.ProgressBar1->value(), 0);
    QCOMPARE(bar.ProgressBar1->maximum(), 128);
    QVERIFY(bar.isVisible());
    QVERIFY(!state.TransferCancel);
}

// A transfer must not run on behind a window the operator closed.
void TestFrmProgBar::escapeCancelsAsTheButtonDoes() {
    ControllerState state;
    FrmProgBar bar(state);
    bar.startStage(108, 21);
    QTest::keyClick(&bar, Qt::Key_Escape);
    QVERIFY(state.TransferCancel);
    QVERIFY(!bar.isVisible());
}

QTEST_MAIN(TestFrmProgBar)
#include "tst_frm_prog_bar.moc"

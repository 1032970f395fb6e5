// The progress window of a transfer run.
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include "base/CancelToken.h"
#include "base/Messages.h"
#include "files/TransferEngine.h"
#include "files/ui/FrmProgBar.h"

using namespace kx4;

class TestFrmProgBar : public QObject {
    Q_OBJECT
private slots:
    void stagesStartAtZero();
    void escapeCancelsAsTheButtonDoes();
};

namespace {

// Builds a stage whose title is the loaded text of `message`, passing `registers` for both
// register counts the stage carries.
TransferStage stage(int message, int registers) {
    return {message, LoadMessage(message), registers, registers};
}

}  // namespace

void TestFrmProgBar::stagesStartAtZero() {
    CancelToken cancel;
    FrmProgBar bar(cancel);
    bar.startStage(stage(106, 28));
    for (int i = 0; i < 14; ++i) bar.advance();
    QCOMPARE(bar.ProgressBar1->value(), 14);
    // Starting a second stage resets the bar. After 14 advances on a stage of 28, the new stage of
    // 128 must show 0 of 128 under its own title. The window stays open, and no cancel is
    // requested.
    bar.startStage(stage(107, 128));
    QCOMPARE(bar.lblMsg->text(), QStringLiteral("Program Upload."));
    QCOMPARE(bar.ProgressBar1->value(), 0);
    QCOMPARE(bar.ProgressBar1->maximum(), 128);
    QVERIFY(bar.isVisible());
    QVERIFY(!cancel.requested());
}

// A transfer must not run on behind a window the operator closed.
void TestFrmProgBar::escapeCancelsAsTheButtonDoes() {
    CancelToken cancel;
    FrmProgBar bar(cancel);
    bar.startStage(stage(108, 21));
    // Escape has to do two things at once: request the shared token's cancel and hide the window.
    QTest::keyClick(&bar, Qt::Key_Escape);
    QVERIFY(cancel.requested());
    QVERIFY(!bar.isVisible());
}

QTEST_MAIN(TestFrmProgBar)
#include "tst_frm_prog_bar.moc"

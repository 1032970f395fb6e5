#include <QtTest>

#include "widgets/AccessiblePacing.h"

using kx4::AccessiblePacing;

// A display that changes at the given times (ms) announces at the returned
// times: a change waits for the end of the gap, and the changes within one
// gap make one announcement.
static QList<qint64> announcements(const QList<qint64>& changes, qint64 gap) {
    AccessiblePacing pacing(gap);
    QList<qint64> said;
    qint64 pendingAt = -1;
    const auto settle = [&](qint64 until) {
        if (pendingAt >= 0 && pendingAt <= until) {
            said << pendingAt;
            pacing.announced(pendingAt);
            pendingAt = -1;
        }
    };
    for (qint64 t : changes) {
        settle(t);
        if (pendingAt >= 0) continue;  // the change rides on the announcement to come
        const qint64 wait = pacing.waitBeforeAnnouncing(t);
        if (wait == 0) {
            said << t;
            pacing.announced(t);
        } else {
            pendingAt = t + wait;
        }
    }
    settle(std::numeric_limits<qint64>::max());
    return said;
}

class TestAccessiblePacing : public QObject {
    Q_OBJECT
private slots:
    void changesAreAnnouncedAtMostOncePerGap_data() {
        QTest::addColumn<QList<qint64>>("changes");
        QTest::addColumn<QList<qint64>>("said");
        QTest::newRow("one change") << QList<qint64>{1000} << QList<qint64>{1000};
        QTest::newRow("far apart") << QList<qint64>{0, 600, 1300} << QList<qint64>{0, 600, 1300};
        // A moving axis: its position display changes on every poll (8 a second).
        QTest::newRow("every poll for a second")
            << QList<qint64>{0, 125, 250, 375, 500, 625, 750, 875} << QList<qint64>{0, 500, 1000};
        QTest::newRow("a change just after one")
            << QList<qint64>{100, 110} << QList<qint64>{100, 600};
        QTest::newRow("quiet, then a change")
            << QList<qint64>{0, 100, 5000} << QList<qint64>{0, 500, 5000};
    }
    void changesAreAnnouncedAtMostOncePerGap() {
        QFETCH(QList<qint64>, changes);
        QFETCH(QList<qint64>, said);
        QCOMPARE(announcements(changes, 500), said);
    }

    void aClockThatWentBackWaitsOneGap() {
        AccessiblePacing pacing(500);
        pacing.announced(1000);
        QCOMPARE(pacing.waitBeforeAnnouncing(200), qint64(500));
    }
};

QTEST_GUILESS_MAIN(TestAccessiblePacing)
#include "tst_accessible_pacing.moc"

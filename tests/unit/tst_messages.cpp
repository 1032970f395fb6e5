/*
 * Pins LoadMessage's numbered texts character for character, blanks and quotes included, and
 * checks that numbers with no text give an empty string.
 */
#include <QtTest>

#include "base/Messages.h"

using kx4::LoadMessage;

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void exactTexts_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("parameter 1") << 51 << "Speed Multiplier";
        QTest::newRow("parameter 19") << 69 << "Pulse Scale Denominator";
        QTest::newRow("typo kept") << 103 << "Cominucation Open Error.";
        QTest::newRow("quotes 120") << 120 << "This data is necessary marked off by \"-\".";
        QTest::newRow("quotes 152")
            << 152 << "Present Register is Editing. Push \"Enter\" or \"Reset\" Button.";
        // The trailing and leading blanks matter because messages 122 and 123 are joined around a
        // model name, as tested below.
        QTest::newRow("trailing blank 122") << 122 << "Communication setup of the ";
        QTest::newRow("leading blank 123") << 123 << " is rewritten.";
        QTest::newRow("trailing blank 206") << 206 << "Program Error. ";
        QTest::newRow("second instance")
            << 128 << "This program already sterted up. Do you need another?";
        QTest::newRow("axis") << 198 << "Axis:";
        QTest::newRow("register") << 199 << "regNo.:";
        QTest::newRow("last") << 207 << "Home Error.";
    }
    void exactTexts() {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(LoadMessage(number), text);
    }

    void joinedRateNoticeHasSingleBlanks() {
        // 122 ends in a blank and 123 starts with one, so the joined sentence has a single blank
        // on each side of the name.
        const QString notice = LoadMessage(122) + "KX4S1A/S2AU" + LoadMessage(123);
        QCOMPARE(notice, QString("Communication setup of the KX4S1A/S2AU is rewritten."));
    }

    void numbersOutsideTheTableAreEmpty() {
        // 50 lies below the first tested number 51, 102 is a gap, and 208 lies past 207.
        QVERIFY(LoadMessage(50).isEmpty());
        QVERIFY(LoadMessage(102).isEmpty());
        QVERIFY(LoadMessage(208).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "tst_messages.moc"

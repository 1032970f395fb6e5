/*
 * Checks how LineReader cuts bytes, delivered in chunks of any size, into text lines. Each feed
 * returns the lines that a carriage return completed and keeps an unfinished line for the next
 * call. hasPartial reports that held-back part, and clear drops it.
 */
#include <QtTest>

#include "link/LineReader.h"

using kx4::LineReader;

class TestLineReader : public QObject {
    Q_OBJECT
private slots:
    void framing_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines");
        const QByteArray l49(49, 'A');
        const QByteArray l50(50, 'B');
        QTest::newRow("49 characters kept")
            << QList<QByteArray>{l49 + "\r"} << QStringList{QString(l49)};
        // A line of 49 characters before its carriage return survives, but one of 50 is dropped
        // and nothing is returned for it.
        QTest::newRow("50 characters lost") << QList<QByteArray>{l50 + "\r"} << QStringList{};
        // An overlong line stays discarded up to its carriage return, so "TAIL" is lost with it
        // and the next line starts clean.
        QTest::newRow("overlong then good")
            << QList<QByteArray>{l50 + "TAIL\rPOS 1\r"} << QStringList{"POS 1"};
        QTest::newRow("CR LF once") << QList<QByteArray>{"VER x\r\n"} << QStringList{"VER x"};
        QTest::newRow("LF inside dropped") << QList<QByteArray>{"PO\nS\r"} << QStringList{"POS"};
        QTest::newRow("lone CR is an empty line") << QList<QByteArray>{"\r"} << QStringList{""};
        QTest::newRow("split across deliveries") << QList<QByteArray>{"POS 0000", "03E8 00000000\r"}
                                                 << QStringList{"POS 000003E8 00000000"};
        QTest::newRow("CR in its own delivery")
            << QList<QByteArray>{"SPD 1", "\r"} << QStringList{"SPD 1"};
        QTest::newRow("two lines in one delivery")
            << QList<QByteArray>{"A\rB\r"} << QStringList{"A", "B"};
        QTest::newRow("LF split from CR")
            << QList<QByteArray>{"A\r", "\nB\r"} << QStringList{"A", "B"};
        QTest::newRow("overlong across deliveries then good")
            << QList<QByteArray>{QByteArray(30, 'A'), QByteArray(20, 'B') + "\rPOS 1\r"}
            << QStringList{"POS 1"};
        // Here 49 letters come with three line feeds spread over two deliveries and still pass, so
        // only the non-feed characters count.
        QTest::newRow("line feeds do not count towards 50")
            << QList<QByteArray>{"\n" + l49.left(20), "\n" + l49.mid(20) + "\n\r"}
            << QStringList{QString(l49)};
        QTest::newRow("lines and a begun one in one delivery")
            << QList<QByteArray>{"A\rB\rC", "D\r"} << QStringList{"A", "B", "CD"};
    }
    void framing() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, lines);
        LineReader reader;
        QStringList got;
        for (const QByteArray& chunk : chunks) got += reader.feed(chunk);
        QCOMPARE(got, lines);
        // Every row ends on a carriage return, so nothing may be left held back afterwards.
        QVERIFY(!reader.hasPartial());
    }

    void byteByByteEqualsBulk() {
        const QByteArray stream = "VER KX4S2AU\r\nPOS FFFFFFFF 00000010\rERD X0000\r";
        LineReader bulk;
        LineReader single;
        QStringList one;
        for (const char c : stream) one += single.feed(QByteArray(1, c));
        QCOMPARE(one, bulk.feed(stream));
    }

    void cutOffLineIsDropped() {
        LineReader reader;
        QVERIFY(reader.feed("POS 0000").isEmpty());
        QVERIFY(reader.hasPartial());
        // clear discards the held "POS 0000", so it is not joined to the start of the next line.
        reader.clear();
        QCOMPARE(reader.feed("SPD 1\r"), QStringList{"SPD 1"});
    }
};

QTEST_APPLESS_MAIN(TestLineReader)
#include "tst_line_reader.moc"

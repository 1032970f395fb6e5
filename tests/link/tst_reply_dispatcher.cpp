/*
 * Passes single controller lines to the dispatcher's ParseReply and checks what reaches the status
 * display, the error display and ControllerState. Checked results include positions and speeds per
 * axis, the executing register, model and version, error codes and lamps, and which poll slots a
 * reply marks as answered. Each test builds a fresh Fixture, so no reply or error state carries
 * between rows, and initTestCase isolates settings once before all of them. Test bodies read data
 * columns by QFETCH or through kx4test::cell.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeSerialPort.h"
#include "PollCycles.h"
#include "RecordingPrompter.h"
#include "TableCell.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"

using namespace kx4;

// Replies fed straight into ParseReply; what they show is read back from the
// displays and the controller state.
class TestReplyDispatcher : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before host, and so constructed first, because host is built from references to
        // these three members.
        kx4test::FakeSerialPort port;
        kx4test::RecordingPrompter prompter;
        ParameterStore parameters;
        Host host{port, prompter, parameters};
    };

private slots:
    void initTestCase() { kx4test::isolateSettings(); }

    void positions_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("xScaleN");
        QTest::addColumn<double>("xScaleD");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("xShown");
        QTest::addColumn<QString>("yShown");
        QTest::addColumn<bool>("answered");
        // Positions are eight hex digits read as signed 32-bit values. FFFFFFFF gives -1, and
        // 7FFFFFFF and 80000000 give the two extremes with group separators.
        QTest::newRow("two's complement")
            << "KX4S2AU" << 1000.0 << 1000.0 << "POS FFFFFFFF,00000010"
            << "-1"
            << "16" << true;
        QTest::newRow("32-bit extremes") << "KX4S2AU" << 1000.0 << 1000.0 << "POS 7FFFFFFF,80000000"
                                         << "2,147,483,647"
                                         << "-2,147,483,648" << true;
        // X parameters 18 and 19 set to 1000 and 1 turn the X count FFFFFC18 (-1000) into -1.000.
        // Y's 000003E8 (1000) stays in counts as 1,000.
        QTest::newRow("user units of the X scale")
            << "KX4S2AU" << 1000.0 << 1.0 << "POS FFFFFC18,000003E8"
            << "-1.000"
            << "1,000" << true;
        QTest::newRow("1-axis leaves Y alone")
            << "KX4S1A" << 1000.0 << 1000.0 << "POS 00000005,00000007"
            << "5"
            << "0" << true;
        // POS 00000005,0 is only 14 characters and is not parsed. Nothing is shown, no slot is
        // marked, and the no-reply count keeps its 3.
        QTest::newRow("14 characters ignored") << "KX4S2AU" << 1000.0 << 1000.0 << "POS 00000005,0"
                                               << "0"
                                               << "0" << false;
        // A non-hex digit leaves both displays at 0. The reply still marks slots 0 and 4 and
        // resets the no-reply count.
        QTest::newRow("bad digit marks the slots only")
            << "KX4S2AU" << 1000.0 << 1000.0 << "POS 0000000G,00000001"
            << "0"
            << "0" << true;
    }
    void positions() {
        QFETCH(QString, model);
        QFETCH(double, xScaleN);
        QFETCH(double, xScaleD);
        QFETCH(QString, line);
        Fixture f;
        const ControllerState& st = f.host.state;
        f.host.dispatcher.setModelName(model);
        f.parameters.setParamValue(X, 18, xScaleN);
        f.parameters.setParamValue(X, 19, xScaleD);
        // Three unanswered poll cycles first bring the no-reply count to 3, so an accepted reply
        // can be seen setting it back to 0.
        kx4test::unansweredPollCycles(f.host, 3);
        QCOMPARE(st.NoReplyCount(), 3);
        f.host.dispatcher.ParseReply(line);
        QCOMPARE(f.host.status.position(X), kx4test::cell<QString>("xShown"));
        QCOMPARE(f.host.status.position(Y), kx4test::cell<QString>("yShown"));
        QFETCH(bool, answered);
        // A POS reply answers slots 0 and 4 together; answered requires both.
        QCOMPARE(st.PollReplied()[0] && st.PollReplied()[4], answered);
        QCOMPARE(st.NoReplyCount(), answered ? 0 : 3);
    }

    void speeds_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("xShown");
        QTest::addColumn<QString>("yShown");
        QTest::addColumn<bool>("answered");
        // Speeds are read as decimal, not hex: 00001500 shows as 1,500 and 00000020 as 20.
        QTest::newRow("both axes") << "KX4S2AU"
                                   << "SPD 00001500,00000020"
                                   << "1,500"
                                   << "20" << true;
        QTest::newRow("1-axis leaves Y alone") << "KX4S1AU"
                                               << "SPD 00001500,00000020"
                                               << "1,500"
                                               << "0" << true;
        QTest::newRow("short line ignored") << "KX4S2AU"
                                            << "SPD 00001500,"
                                            << "0"
                                            << "0" << false;
        // A non-digit leaves both speeds at 0, but the reply still marks slots 1 and 5.
        QTest::newRow("not a number") << "KX4S2AU"
                                      << "SPD 0000X500,00000020"
                                      << "0"
                                      << "0" << true;
    }
    void speeds() {
        QFETCH(QString, line);
        Fixture f;
        f.host.dispatcher.setModelName(kx4test::cell<QString>("model"));
        f.host.dispatcher.ParseReply(line);
        QCOMPARE(f.host.status.speed(X), kx4test::cell<QString>("xShown"));
        QCOMPARE(f.host.status.speed(Y), kx4test::cell<QString>("yShown"));
        QFETCH(bool, answered);
        QCOMPARE(f.host.state.PollReplied()[1] && f.host.state.PollReplied()[5], answered);
    }

    // Replies mostly repeat what is shown; every change still shows, also a
    // change back, and a Y speed first heard on the 1-axis model shows once
    // the model has two axes.
    void speedsFollowEveryChange() {
        Fixture f;
        f.host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        QSignalSpy changes(&f.host.status, &StatusDisplay::speedChanged);
        const QStringList lines{"SPD 00001500,00000020", "SPD 00001500,00000020",
                                "SPD 00000000,00000020", "SPD 00001500,00000020"};
        QStringList shown;
        for (const QString& line : lines) {
            f.host.dispatcher.ParseReply(line);
            shown << f.host.status.speed(X) + "/" + f.host.status.speed(Y);
        }
        QCOMPARE(shown, (QStringList{"1,500/20", "1,500/20", "0/20", "1,500/20"}));
        QCOMPARE(changes.count(), 4);  // X and Y once, then X twice: no repeats

        // A second fixture starts on the 1-axis model with no Y speed shown. Only the later model
        // change can then bring 9 into the display.
        Fixture one;
        one.host.dispatcher.setModelName(QStringLiteral("KX4S1A"));
        one.host.dispatcher.ParseReply("SPD 00000007,00000009");
        QCOMPARE(one.host.status.speed(Y), QStringLiteral("0"));
        one.host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        one.host.dispatcher.ParseReply("SPD 00000007,00000009");
        QCOMPARE(one.host.status.speed(Y), QStringLiteral("9"));
    }

    void executingRegister_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("axis");
        QTest::addColumn<QString>("shown");
        // The register number is shown without leading zeros, 07 as 7, and only on the axis its
        // letter names. The other axis keeps its empty text.
        QTest::newRow("Y without leading zero") << "IDC Y07" << 1 << "7";
        QTest::newRow("X two digits") << "IDC X63" << 0 << "63";
    }
    void executingRegister() {
        QFETCH(int, axis);
        Fixture f;
        f.host.dispatcher.ParseReply(kx4test::cell<QString>("line"));
        QCOMPARE(f.host.status.executingRegister(axis), kx4test::cell<QString>("shown"));
        QCOMPARE(f.host.status.executingRegister(1 - axis), QString());
    }

    void pollSlotMarks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("marked");
        // Slot map checked by the rows: POS 0 and 4, SPD 1 and 5, IDC 2 or 3, INR 6 or 7, ERD 8 or
        // 9 by axis letter. Unknown and empty lines mark none.
        QTest::newRow("POS") << "POS 00000000,00000000" << QList<int>{0, 4};
        QTest::newRow("SPD") << "SPD 00000000,00000000" << QList<int>{1, 5};
        QTest::newRow("IDC X") << "IDC X01" << QList<int>{2};
        QTest::newRow("IDC Y") << "IDC Y01" << QList<int>{3};
        QTest::newRow("INR X") << "INR X0000, 0000" << QList<int>{6};
        QTest::newRow("INR Y") << "INR Y0000, 0000" << QList<int>{7};
        QTest::newRow("ERD X") << "ERD X0000" << QList<int>{8};
        QTest::newRow("ERD Y") << "ERD Y0000" << QList<int>{9};
        QTest::newRow("unknown reply") << "XYZ 00000000,00000000" << QList<int>{};
        QTest::newRow("empty line") << "" << QList<int>{};
    }
    void pollSlotMarks() {
        const auto marked = kx4test::cell<QList<int>>("marked");
        Fixture f;
        f.host.dispatcher.setModelName(QStringLiteral("KX4S2AU"));
        f.host.dispatcher.ParseReply(kx4test::cell<QString>("line"));
        // All ten slots are checked, so a reply that marks any slot besides its own also fails.
        for (int slot = 0; slot < 10; ++slot)
            QCOMPARE(f.host.state.PollReplied()[slot], marked.contains(slot));
    }

    void version_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("model");
        // The model is the second word of the VER line without its padding, as the double space
        // after KX4S1A shows.
        QTest::newRow("1 and 0") << "VER KX4S1A  V1.04 AX:1,0"
                                 << "KX4S1A";
        QTest::newRow("1 and 1") << "VER KX4S1AU V1.04 AX:1,1"
                                 << "KX4S1AU";
        QTest::newRow("2 whatever follows") << "VER KX4S2AU V1.04 AX:2,0"
                                            << "KX4S2AU";
    }
    void version() {
        Fixture f;
        QString setUpFor;
        connect(&f.host, &Host::modelToSetUp, [&](const QString& model) { setUpFor = model; });
        const QString line = kx4test::cell<QString>("line");
        f.host.dispatcher.ParseReply(line);
        QFETCH(QString, model);
        QCOMPARE(f.host.state.ModelName(), model);
        // The version text is everything after the four-character VER prefix. The same model is
        // passed to modelToSetUp.
        QCOMPARE(f.host.state.VersionText(), line.mid(4));
        QCOMPARE(setUpFor, model);
        QVERIFY(f.host.state.VerReceived() && f.host.state.Connected());
    }

    void errorWord_data() {
        QTest::addColumn<bool>("yErrorBefore");
        QTest::addColumn<bool>("commErrorBefore");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("xError");  // after the line; X reports one before it
        const QString before = QStringLiteral("old");
        // 0x05 sets bits 0 and 2, and the row expects 210, the code for the higher bit. By
        // contrast, 0x01 alone gives 208 in errorWordOfAnotherLetter.
        QTest::newRow("highest bit wins") << false << false << "ERD X0500"
                                          << "210"
                                          << "Axis:X  Hardware Limit + Error." << true;
        // With error bit 0x40, detail byte 8C shows as regNo.:12. With 0x80, detail 0C adds no
        // register text.
        QTest::newRow("register of the detail byte") << false << false << "ERD Y408C"
                                                     << "214"
                                                     << "regNo.:12 Axis:Y  Program Error. " << true;
        QTest::newRow("detail without register") << false << false << "ERD X800C"
                                                 << "215"
                                                 << "Axis:X  Home Error." << true;
        // If X clears while Y still has an error, or while a link error is shown, the labels
        // preset to old are kept. Otherwise a clear X empties them.
        QTest::newRow("X clear keeps the Y error") << true << false << "ERD X0000"
                                                   << "old" << before << false;
        QTest::newRow("both clear empties") << false << false << "ERD X0000"
                                            << ""
                                            << "" << false;
        QTest::newRow("shown link error stays") << false << true << "ERD X0000"
                                                << "old" << before << false;
        // ZZ is not hex and is taken as 0, so this line clears X just like X0000.
        QTest::newRow("bad error byte counts as 0") << false << false << "ERD XZZ00"
                                                    << ""
                                                    << "" << false;
    }
    void errorWord() {
        Fixture f;
        const ControllerState& st = f.host.state;
        // Every row starts with an X error already reported, then the optional Y error and
        // operator error, then labels reset to old. The checked text therefore shows only what the
        // final line wrote or kept.
        f.host.dispatcher.ParseReply(QStringLiteral("ERD X0100"));
        if (kx4test::cell<bool>("yErrorBefore"))
            f.host.dispatcher.ParseReply(QStringLiteral("ERD Y0100"));
        if (kx4test::cell<bool>("commErrorBefore"))
            f.host.link.ShowOperatorError(OperatorError::NotNumber);
        f.host.display.setErrorLabels(QStringLiteral("old"), QStringLiteral("old"));
        f.host.dispatcher.ParseReply(kx4test::cell<QString>("line"));
        QCOMPARE(f.host.display.errorCode(), kx4test::cell<QString>("code"));
        QCOMPARE(f.host.display.errorText(), kx4test::cell<QString>("text"));
        QCOMPARE(st.AxisError()[X], kx4test::cell<bool>("xError"));
    }

    // The error lamp of any letter but "X" is the Y lamp, but AxisError
    // changes only for "X" and "Y".
    void errorWordOfAnotherLetter() {
        Fixture f;
        QSignalSpy lamps(&f.host.status, &StatusDisplay::lampChanged);
        f.host.dispatcher.ParseReply(QStringLiteral("ERD Z0100"));
        QCOMPARE(f.host.display.errorCode(), QStringLiteral("208"));
        QCOMPARE(f.host.display.errorText(), QStringLiteral("Axis:Z  Software Limit + Error."));
        QVERIFY(!f.host.state.AxisError()[X] && !f.host.state.AxisError()[Y]);
        // A Z reply marks neither ERD poll slot either.
        QVERIFY(!f.host.state.PollReplied()[8] && !f.host.state.PollReplied()[9]);
        QCOMPARE(lamps.size(), 1);
        // Argument 1 of lampChanged is the lamp index, here 1 for the Y lamp.
        QCOMPARE(lamps[0][1].toInt(), 1);
        QVERIFY(f.host.dispatcher.ErrLamp()[Y]);
    }

    void errorLampChangesOnlyOnChange() {
        Fixture f;
        QSignalSpy lamps(&f.host.status, &StatusDisplay::lampChanged);
        // The five lines switch the X lamp on, repeat that, switch it off, repeat that, then
        // switch the Y lamp on with a nonzero Y error. Only the three real switches emit.
        for (const char* line : {"ERD X0100", "ERD X0100", "ERD X0000", "ERD X0000", "ERD Y2000"})
            f.host.dispatcher.ParseReply(QLatin1String(line));
        QCOMPARE(lamps.size(), 3);
        // Each emission carries the lamp group, the axis index and the new state.
        const QList<QVariantList> expected{{QVariant::fromValue(LampGroup::Error), 0, true},
                                           {QVariant::fromValue(LampGroup::Error), 0, false},
                                           {QVariant::fromValue(LampGroup::Error), 1, true}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lamps[i][0].value<LampGroup>(), expected[i][0].value<LampGroup>());
            QCOMPARE(lamps[i][1].toInt(), expected[i][1].toInt());
            QCOMPARE(lamps[i][2].toBool(), expected[i][2].toBool());
        }
    }
};

QTEST_MAIN(TestReplyDispatcher)
#include "tst_reply_dispatcher.moc"

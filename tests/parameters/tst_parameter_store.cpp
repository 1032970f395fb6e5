// The host's copy of the parameters with no window: what it starts with, what
// an upload makes of it, what it tells its views, and a write made from it.
#include <QSignalSpy>
#include <QtTest>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "TestEnv.h"
#include "link/Host.h"
#include "parameters/ParamEncoding.h"
#include "parameters/ParamMap.h"
#include "parameters/ParameterStore.h"
#include "parameters/ParameterTransfer.h"

using namespace kx4;
using namespace kx4test;

namespace {

ParamRegisterTable uploadOf(int axis, const QStringList& rows) {
    ParamRegisterTable table;
    for (int r = 0; r < kParamBlockCount; ++r) table[axis][r] = rows.value(r);
    return table;
}

// Every register of the area holding its default, then changed below.
QStringList defaultRows() {
    return {"00002000", "0000000A", "01900190", "000A0032", "03E80064", "03E81F40", "010A0014",
            "00000064", "007FFFFF", "FF800000", "0064000A", "006403E8", "000003E8", "000003E8"};
}

}  // namespace

class TestParameterStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }

    void startsAtTheFactorySettings() {
        const ParameterStore store;
        for (const int axis : {int(X), int(Y)}) {
            QCOMPARE(store.paramText(axis, 0), QStringLiteral("10"));    // Start Speed
            QCOMPARE(store.paramText(axis, 13), QStringLiteral("100"));  // home offset
            QCOMPARE(store.paramText(axis, 14), QStringLiteral("8,388,607"));
            QCOMPARE(store.paramValues()[axis][18], 1000.0);
            for (int i = 0; i < kModeCount; ++i)
                QCOMPARE(store.modeItem(axis, i), ModeTable()[i].defaultItem);
            QVERIFY(!store.paramsChanged(axis));
            QVERIFY(!store.packedRegisterKnown(axis, kModeRegister));
        }
    }

    void uploadBecomesTheHostsCopy() {
        ParameterStore store;
        store.setChanged({true, true});
        QStringList rows = defaultRows();
        rows[0] = "FFFFFF3F";   // every mode choice at item 1
        rows[12] = "00000002";  // scale 2 / 1000: positions in thousandths of a unit
        rows[13] = "000003E8";
        rows[8] = "007FFFFF";
        rows[6] = "XYZ";  // not 8 digits: the home-search register stays as it was
        QSignalSpy shown(&store, &ParameterStore::settingChanged);
        store.takeUpload(X, uploadOf(X, rows));

        for (int i = 0; i < kModeCount; ++i) QCOMPARE(store.modeItem(X, i), 1);
        QCOMPARE(store.modeItem(Y, 0), 0);  // the other axis is untouched
        QCOMPARE(store.paramValues()[X][18], 2.0);
        // The scale was taken first: the limit is shown in the new units.
        QCOMPARE(store.paramText(X, 14), QStringLiteral("4,194,303,500"));
        QCOMPARE(store.paramValues()[X][15], 4194303500.0);
        QCOMPARE(store.changedAxes(), (AxisFlags{false, true}));
        QVERIFY(store.packedRegisterKnown(X, kModeRegister));
        QVERIFY(!store.packedRegisterKnown(X, kHomeRegister));
        QVERIFY(!store.packedRegisterKnown(Y, kModeRegister));
        // One signal per setting that changed, none for the rest.
        QVERIFY(shown.count() > kModeCount);
        for (const QList<QVariant>& signal : shown) QCOMPARE(signal.at(0).toInt(), int(X));

        store.forgetPackedRegisters();
        QVERIFY(!store.packedRegisterKnown(X, kModeRegister));
    }

    void aSettingSetAgainTellsNobody() {
        ParameterStore store;
        QSignalSpy shown(&store, &ParameterStore::settingChanged);
        store.setParamText(X, 4, store.paramText(X, 4));
        store.setModeItem(Y, 2, store.modeItem(Y, 2));
        QCOMPARE(shown.count(), 0);
        store.setParamText(X, 4, QStringLiteral("2,000"));
        QCOMPARE(shown.count(), 1);
    }

    // The single writes read the store: no window needs to exist.
    void aWriteNeedsNoWindow() {
        FakeSerialPort port;
        port.open(QStringLiteral("fake"), 9600);
        RecordingPrompter prompter;
        RegisterControllerFake controller{port};
        ParameterStore store;
        Host host{port, prompter, store};
        host.link.versionHeard();
        ParameterTransfer writes(host.state, host.link, host.poller, host.registers,
                                 host.singleWrites, store);
        QList<LinkMessage> told;
        connect(&writes, &ParameterTransfer::told, [&told](const LinkMessage& m) { told << m; });
        store.setParamText(X, 4, QStringLiteral("2,345"));  // Drive Speed 1
        store.setParamValue(X, 5, 2345);
        QVERIFY(writes.ApplyParamRegister(X, ParamRegister(5)));
        QVERIFY(port.written.contains(QStringLiteral("IHS XEB,0929")));
        QCOMPARE(port.written.last(), QStringLiteral("SET X"));
        QVERIFY(!store.paramsChanged(X));

        QVERIFY(told.isEmpty());

        // A position beyond the 24-bit range goes out as 0, and says so.
        store.setParamText(X, 14, QStringLiteral("9,000,000"));  // Soft Ware Limit +
        store.setParamValue(X, 15, 9000000);
        QVERIFY(writes.ApplyParamRegister(X, ParamRegister(15)));
        QVERIFY(port.written.contains(QStringLiteral("IXS X7A,00000000")));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, QStringLiteral("Soft Ware Limit + : Maximum Error"));
        told.clear();

        // An unanswered write: the operator is to be told (no box is shown
        // here: showing is the desktop program's), and the axis stays changed.
        controller.silentFor = {QStringLiteral("IHS XEB")};
        QVERIFY(!writes.ApplyParamRegister(X, ParamRegister(5)));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].number, 151);
        QCOMPARE(told[0].icon, PromptIcon::Exclamation);
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(store.paramsChanged(X));
    }
};

QTEST_GUILESS_MAIN(TestParameterStore)
#include "tst_parameter_store.moc"

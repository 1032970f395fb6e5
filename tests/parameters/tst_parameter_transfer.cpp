// Upload fill, download and their failures, with the parameter store as the settings.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "EngineProbe.h"
#include "ParamRig.h"
#include "TestEnv.h"
#include "base/CancelToken.h"
#include "base/Messages.h"
#include "files/ui/FrmProgBar.h"

using namespace kx4;
using namespace kx4test;

namespace {

// Builds a register table in which only the given axis holds rows. QStringList::value yields an
// empty string for any block index past the end of rows, and the other axis keeps what a
// default-constructed table holds.
ParamRegisterTable uploadOf(int axis, const QStringList& rows) {
    ParamRegisterTable table;
    for (int r = 0; r < kParamBlockCount; ++r) table[axis][r] = rows.value(r);
    return table;
}

// Every register of the area holding its default.
const QStringList kDefaultRows = {"00002000", "0000000A", "01900190", "000A0032", "03E80064",
                                  "03E81F40", "010A0014", "00000064", "007FFFFF", "FF800000",
                                  "0064000A", "006403E8", "000003E8", "000003E8"};

}  // namespace

// Drives ParameterStore uploads and EngineProbe downloads against the ParamRig fakes, checking the
// lines written, the prompts shown and the changed-axis flags. In these tests paramValues is
// indexed one above paramText: text 17 and value 18 both hold the numerator, and text 14 and value
// 15 the plus limit.
class TestParameterTransfer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettings(); }
    void downloadWritesTheDefaults();
    void downloadThenUploadGivesTheSameSettings();
    void uploadFillsWithoutSendingOrAsking();
    void uploadInUserUnits();
    void uploadLeavesBadRegisterDataAlone();
    void downloadUnanswered();
    void cancelDuringDownload();
    void positionOutOfRangeWritesZero();
    void sixteenBitWriteKeepsTheLow16Bits_data();
    void sixteenBitWriteKeepsTheLow16Bits();
    void uploadedPositionsDownloadUnchanged_data();
    void uploadedPositionsDownloadUnchanged();
};

// A fresh store downloads as 21 register writes in a fixed order, then one SET line. The IHS lines
// carry four hex digits, and the IXS registers 0x79 to 0x7B carry eight. A download neither
// prompts nor marks an axis changed.
void TestParameterTransfer::downloadWritesTheDefaults() {
    ParamRig rig;
    EngineProbe probe(rig.host);
    QVERIFY(probe.downloadParams(X, rig.parameters).ok());
    const QStringList expected = {
        "IHS XE4,2000", "IHS XE6,000A", "IHS XE8,0190",     "IHS XE9,0190",     "IHS XEA,0032",
        "IHS XEB,000A", "IHS XEC,0064", "IHS XED,03E8",     "IHS XEE,1F40",     "IHS XEF,03E8",
        "IHS XF0,0014", "IHS XF1,010A", "IXS X79,00000064", "IXS X7A,007FFFFF", "IXS X7B,FF800000",
        "IHS XF8,000A", "IHS XF9,0064", "IHS XFA,03E8",     "IHS XFB,0064",     "IHS XFC,03E8",
        "IHS XFE,03E8", "SET X"};
    QCOMPARE(rig.takeWritten(), expected);
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, false}));
}

// Round trip: choices and texts set on Y are downloaded, copied register by register into a second
// rig and uploaded there, and must come back identical.
void TestParameterTransfer::downloadThenUploadGivesTheSameSettings() {
    ParamRig rig;
    ParameterStore& w = rig.parameters;
    w.setModeItem(Y, 0, 1);
    w.setHomeItem(Y, 12, 5);
    w.setHomeItem(Y, 14, 1);
    w.setParamText(Y, 2, "7,999");
    w.setParamText(Y, 13, "-123");
    EngineProbe probe(rig.host);
    QVERIFY(probe.downloadParams(Y, w).ok());
    // The offset text -123 goes out as the 32-bit two's complement 0x100000000 - 123 = 0xFFFFFF85.
    QCOMPARE(rig.controller.reg('Y', 0x79), 0xFFFFFF85u);

    ParamRig fresh;  // a window with the defaults, reading the same registers
    // Registers 114 to 127, fourteen in all, are copied so the second controller answers the
    // upload with what the first received; 0x79 = 121 lies in that range.
    for (int r = 114; r <= 127; ++r) fresh.controller.setReg('Y', r, rig.controller.reg('Y', r));
    EngineProbe reading(fresh.host);
    QVERIFY(reading.upload(EngineProbe::only(Y), {}).ok());
    fresh.parameters.takeUpload(Y, reading.data.params);
    for (int i = 0; i < kModeCount; ++i)
        QCOMPARE(fresh.parameters.modeItem(Y, i), w.modeItem(Y, i));
    for (int i = 0; i < kHomeCount; ++i)
        QCOMPARE(fresh.parameters.homeItem(Y, i), w.homeItem(Y, i));
    for (int b = 0; b < kParamCount; ++b)
        QCOMPARE(fresh.parameters.paramText(Y, b), w.paramText(Y, b));
    // -123 entered as text 13 reads back as value 14, the one-up offset between the two arrays.
    QCOMPARE(fresh.parameters.paramValues()[Y][14], -123.0);
}

// An upload only fills the store: nothing reaches the port, no question is asked even for a
// non-default numerator, and neither axis is marked changed.
void TestParameterTransfer::uploadFillsWithoutSendingOrAsking() {
    ParamRig rig;
    QStringList rows = kDefaultRows;
    rows[0] = "FFFFFF3F";   // every mode item 1, levels high
    rows[6] = "E10A0014";   // DCC width 20000 over the home defaults
    rows[12] = "00000002";  // numerator 2: the scale question must not come
    rig.parameters.takeUpload(X, uploadOf(X, rows));

    QVERIFY(rig.port.written.isEmpty());
    QVERIFY(rig.prompter.shown.isEmpty());
    QCOMPARE(rig.parameters.changedAxes(), (AxisFlags{false, false}));
    for (int i = 0; i < kModeCount; ++i) QCOMPARE(rig.parameters.modeItem(X, i), 1);
    QCOMPARE(rig.parameters.homeItem(X, 12), 7);
    QCOMPARE(rig.parameters.homeItem(X, 15), 1);
    QCOMPARE(rig.parameters.modeItem(Y, 0), 0);  // the other axis is untouched
    // The uploaded numerator of 2 lands in text 17 and in value 18.
    QCOMPARE(rig.parameters.paramText(X, 17), QStringLiteral("2"));
    QCOMPARE(rig.parameters.paramValues()[X][18], 2.0);
}

// Numerator 1, denominator 1000: the limit of 8,388,607 pulses is 8,388,607,000 units.
void TestParameterTransfer::uploadInUserUnits() {
    ParamRig rig;
    QStringList rows = kDefaultRows;
    rows[12] = "00000001";
    // With numerator 1 the upload converts pulses to user units: 0x7FFFFF = 8,388,607 and
    // 0xFF800000 = -8,388,608 are each multiplied by 1000, and the offset 0x64 = 100 becomes
    // 100,000.
    rig.parameters.takeUpload(X, uploadOf(X, rows));
    QCOMPARE(rig.parameters.paramText(X, 14), QStringLiteral("8,388,607,000"));
    QCOMPARE(rig.parameters.paramText(X, 15), QStringLiteral("-8,388,608,000"));
    QCOMPARE(rig.parameters.paramValues()[X][15], 8388607000.0);
    QCOMPARE(rig.parameters.paramText(X, 13), QStringLiteral("100,000"));
}

// A row that is not eight hex digits is skipped, so its box keeps its old text (123) and the mode
// items keep their defaults. A well-formed row beside it is still taken (0x33 = 51).
void TestParameterTransfer::uploadLeavesBadRegisterDataAlone() {
    ParamRig rig;
    QStringList rows = kDefaultRows;
    rows[2] = "0190019";   // accel and decel: not 8 digits
    rows[3] = "000A0033";  // start speed 51
    rows[0] = "2001";      // mode register: not 8 digits
    rig.parameters.setParamText(X, 1, "123");
    rig.parameters.takeUpload(X, uploadOf(X, rows));
    QCOMPARE(rig.parameters.paramText(X, 1), QStringLiteral("123"));
    QCOMPARE(rig.parameters.paramText(X, 3), QStringLiteral("51"));
    QCOMPARE(rig.parameters.modeItem(X, 0), 0);
}

// The controller ignores the first register line. The probe sends it three times in all, then
// gives up with message 147 as both number and text, and shows no prompt itself.
void TestParameterTransfer::downloadUnanswered() {
    ParamRig rig;
    rig.controller.silentFor = {QStringLiteral("IHS XE4")};
    EngineProbe probe(rig.host);
    const TransferOutcome outcome = probe.downloadParams(X, rig.parameters);
    QCOMPARE(outcome.result, TransferOutcome::Failed);
    // Three identical lines show the download stops at the first register after its retries;
    // nothing after it is sent.
    QCOMPARE(rig.takeWritten(), QStringList(3, QStringLiteral("IHS XE4,2000")));
    QCOMPARE(outcome.message, 147);
    QCOMPARE(outcome.text, LoadMessage(147));
    QVERIFY(rig.prompter.shown.isEmpty());
}

// Cancel pressed while register 240 is being written.
void TestParameterTransfer::cancelDuringDownload() {
    ParamRig rig;
    EngineProbe probe(rig.host);
    // The progress form is bound to the probe's cancel token, so pressing its Cancel button
    // requests cancellation of the running download.
    FrmProgBar bar(probe.cancel);
    bar.startStage({108, LoadMessage(108), 21, 21});
    QCOMPARE(bar.lblMsg->text(), QStringLiteral("Paramater Download."));
    // The bar advances each time the probe reports a register; its final value of 11 matches the
    // 11 lines written.
    probe.onRegister = [&bar] { bar.advance(); };
    // The controller keeps silent on register 0xF0 (240), and Cancel is clicked as that line is
    // written. The probe therefore sees the cancel while waiting for the answer instead of
    // retrying.
    rig.controller.silentFor = {QStringLiteral("IHS XF0")};
    rig.controller.onCommand = [&](const QString& line) {
        if (line.startsWith(QLatin1String("IHS XF0")))
            QTest::mouseClick(bar.cmdCancel, Qt::LeftButton);
    };

    const TransferOutcome outcome = probe.downloadParams(X, rig.parameters);

    // The outcome is Cancelled rather than Failed. XF0,0014 is the eleventh line and is sent once,
    // the bar is hidden at 11, and no prompt appears.
    QCOMPARE(outcome.result, TransferOutcome::Cancelled);
    QVERIFY(probe.cancel.requested());
    QVERIFY(!bar.isVisible());
    QCOMPARE(rig.port.written.last(), QStringLiteral("IHS XF0,0014"));
    QCOMPARE(rig.port.written.size(), 11);
    QCOMPARE(bar.ProgressBar1->value(), 11);
    QVERIFY(rig.prompter.shown.isEmpty());
}

// A value from a data file beyond the 24-bit range: its message, 0 written, the rest goes on.
void TestParameterTransfer::positionOutOfRangeWritesZero() {
    // Numerator 1 over denominator 1000 means 1000 units per pulse. 8,388,608,000 is 8,388,608
    // pulses, one above the 24-bit maximum 8,388,607, and -8,388,609,000 is one below the minimum
    // -8,388,608.
    ParamRig rig;
    rig.parameters.setParamValue(X, 18, 1);
    rig.parameters.setParamValue(X, 19, 1000);
    rig.parameters.setParamText(X, 14, "8,388,608,000");
    rig.parameters.setParamText(X, 15, "-8,388,609,000");
    EngineProbe probe(rig.host);
    QVERIFY(probe.downloadParams(X, rig.parameters).ok());
    const QStringList lines = rig.takeWritten();
    // Each out-of-range limit is written as zero rather than skipped, so the count stays at 21
    // register lines plus SET.
    QVERIFY(lines.contains("IXS X7A,00000000"));
    QVERIFY(lines.contains("IXS X7B,00000000"));
    QCOMPARE(lines.size(), 21 + 1);
    // The plan says what its values mean; the run that uses it shows it.
    QCOMPARE(probe.messages, (QStringList{"Soft Ware Limit + : Maximum Error",
                                          "Soft Ware Limit - : Minimum Error"}));
    QVERIFY(rig.prompter.shown.isEmpty());
}

// Values from a data file are taken as they come; a 16-bit register write
// carries the lowest 16 bits of the value, whatever bits the controller keeps.
void TestParameterTransfer::sixteenBitWriteKeepsTheLow16Bits_data() {
    // Each row gives the text box index, the text entered, the 16-bit register number and the line
    // expected.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reg16");
    QTest::addColumn<QString>("line");
    // 600 = 0x258 goes to register 230 = 0xE6, and 9,000 = 0x2328 to 0xE8. 65,535 = 0xFFFF goes to
    // 0xEF, and 70,000 = 0x11170 keeps its low 16 bits 0x1170 for 0xF8.
    QTest::newRow("speed multiplier beyond 9 bits") << 0 << "600" << 230 << "IHS XE6,0258";
    QTest::newRow("acceleration beyond 13 bits") << 1 << "9,000" << 232 << "IHS XE8,2328";
    QTest::newRow("home high speed beyond 13 bits") << 12 << "65,535" << 239 << "IHS XEF,FFFF";
    QTest::newRow("post timer beyond 16 bits") << 8 << "70,000" << 248 << "IHS XF8,1170";
}

void TestParameterTransfer::sixteenBitWriteKeepsTheLow16Bits() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, reg16);
    QFETCH(QString, line);
    ParamRig rig;
    rig.parameters.setParamText(X, box, text);
    // ApplyParamRegister writes the one register from the store and then the SET line, and must
    // report success here.
    QVERIFY(rig.window->transfer().ApplyParamRegister(X, reg16));
    QCOMPARE(rig.takeWritten(), (QStringList{line, "SET X"}));
}

// A position shown with the decimals of its scale is rounded on the screen;
// downloading it again must write the pulses that were uploaded.
void TestParameterTransfer::uploadedPositionsDownloadUnchanged_data() {
    // Each row uploads a scale pair and the text the plus limit 0x7FFFFF must show. 8,388,607 / 6
    // = 1,398,101.17 shows as 1,398,101.2, and 8,388,607 × 2 / 3 = 5,592,404.67 as 5,592,404.7.
    // 8,388,607 / 65,535 = 128.001938 shows as 128.00194.
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("shownLimit");
    QTest::newRow("6/1 shows the limit rounded up") << "00000006"
                                                    << "00000001"
                                                    << "1,398,101.2";
    QTest::newRow("3/2") << "00000003"
                         << "00000002"
                         << "5,592,404.7";
    QTest::newRow("65535/1") << "0000FFFF"
                             << "00000001"
                             << "128.00194";
}

void TestParameterTransfer::uploadedPositionsDownloadUnchanged() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, shownLimit);
    ParamRig rig;
    QStringList rows = kDefaultRows;
    // -99 in 24 bits is 0x1000000 - 99 = 0xFFFF9D; the download writes it sign-extended to 32 bits
    // as 0xFFFFFF9D.
    rows[7] = "00FFFF9D";  // offset -99
    rows[12] = numerator;
    rows[13] = denominator;
    rig.parameters.takeUpload(X, uploadOf(X, rows));
    QCOMPARE(rig.parameters.paramText(X, 14), shownLimit);

    EngineProbe probe(rig.host);
    // The rounded texts must not be converted back: the limits still go out as 0x7FFFFF and
    // 0xFF800000, with no range message.
    QVERIFY(probe.downloadParams(X, rig.parameters).ok());
    QVERIFY(probe.messages.isEmpty());
    const QStringList lines = rig.takeWritten();
    QVERIFY(lines.contains("IXS X79,FFFFFF9D"));
    QVERIFY(lines.contains("IXS X7A,007FFFFF"));
    QVERIFY(lines.contains("IXS X7B,FF800000"));
    QVERIFY(rig.prompter.shown.isEmpty());
}

QTEST_MAIN(TestParameterTransfer)
#include "tst_parameter_transfer.moc"

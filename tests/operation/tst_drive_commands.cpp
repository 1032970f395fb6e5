/*
 * Checks the text builders for jog, speed, preset, stop, diagonal, home, program, reset and clear
 * commands against literal lines. Each data row builds its line when the row is added, and the
 * test function only compares it. The diagonal rows go one step further: DiagonalOf turns two
 * button captions into signs, which then feed the both-axis jog and preset builders.
 */
#include <QTest>

#include "link/ControllerState.h"
#include "operation/DriveCommands.h"
#include "operation/JoyDirections.h"
#include "operation/RunCommands.h"

using namespace kx4;

// The command lines of jog, drive, home search, program, reset and clear.
class TstDriveCommands : public QObject {
    Q_OBJECT
private slots:
    void jogLines_data();
    void jogLines();
    void diagonalLines_data();
    void diagonalLines();
    void runLines_data();
    void runLines();
};

void TstDriveCommands::jogLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // In two-axis form the axis not addressed is left empty beside the comma: "SPD 8000," for X
    // and "SPD ,1" for Y. The one-axis form has no comma.
    QTest::newRow("speed 1-axis") << SpeedLine(false, X, 100) << "SPD 100";
    QTest::newRow("speed 2-axis X") << SpeedLine(true, X, 8000) << "SPD 8000,";
    QTest::newRow("speed 2-axis Y") << SpeedLine(true, Y, 1) << "SPD ,1";
    QTest::newRow("jog X plus") << JogLine(X, false) << "JOG X";
    QTest::newRow("jog X minus") << JogLine(X, true) << "JOG -X";
    QTest::newRow("jog Y minus") << JogLine(Y, true) << "JOG -Y";
    QTest::newRow("preset 1-axis plus") << PresetLine(false, X, false, 1000) << "PIC 1000";
    QTest::newRow("preset 1-axis minus") << PresetLine(false, X, true, 1000) << "PIC -1000";
    // Presets differ from speeds here: an X preset on two axes writes 0 for Y ("PIC 1000,0"),
    // while a Y preset leaves the X field empty ("PIC ,1000").
    QTest::newRow("preset 2-axis X plus") << PresetLine(true, X, false, 1000) << "PIC 1000,0";
    QTest::newRow("preset 2-axis X minus")
        << PresetLine(true, X, true, 268435455) << "PIC -268435455,0";
    QTest::newRow("preset 2-axis Y plus") << PresetLine(true, Y, false, 1000) << "PIC ,1000";
    QTest::newRow("preset 2-axis Y minus") << PresetLine(true, Y, true, 250) << "PIC ,-250";
    QTest::newRow("preset zero") << PresetLine(true, X, false, 0) << "PIC 0,0";
    // StopLine takes the axis letters as text and passes them through unchanged.
    QTest::newRow("stop X") << StopLine("X") << "STO X";
    QTest::newRow("stop Y") << StopLine("Y") << "STO Y";
    QTest::newRow("stop both") << StopLine("XY") << "STO XY";
    // An empty optional leaves its field empty, so only the axes being changed get a value. With
    // one axis only the X value is written.
    QTest::newRow("change 1-axis") << SpeedChangeLine(false, 300, std::nullopt) << "SPD 300";
    QTest::newRow("change X only") << SpeedChangeLine(true, 300, std::nullopt) << "SPD 300,";
    QTest::newRow("change Y only") << SpeedChangeLine(true, std::nullopt, 400) << "SPD ,400";
    QTest::newRow("change both") << SpeedChangeLine(true, 300, 400) << "SPD 300,400";
}

void TstDriveCommands::jogLines() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

// The signs come from each caption's letter and sign, not from which slot it was given in. A minus
// axis is written with a leading '-' in the jog line and a negative amount in the preset.
void TstDriveCommands::diagonalLines_data() {
    // Captions of the two neighbours of a corner, as the default layout shows them.
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("jog");
    QTest::addColumn<QString>("preset");
    QTest::newRow("top-right") << "X+"
                               << "Y+"
                               << "JOG XY"
                               << "PIC 1000,250";
    QTest::newRow("top-left") << "X-"
                              << "Y+"
                              << "JOG -XY"
                              << "PIC -1000,250";
    QTest::newRow("bottom-right") << "X+"
                                  << "Y-"
                                  << "JOG X-Y"
                                  << "PIC 1000,-250";
    QTest::newRow("bottom-left") << "X-"
                                 << "Y-"
                                 << "JOG -X-Y"
                                 << "PIC -1000,-250";
    // Captions in swapped slots: Y- as horizontal and X+ as vertical still give X plus and Y
    // minus, the same lines as bottom-right.
    QTest::newRow("Y horizontal") << "Y-"
                                  << "X+"
                                  << "JOG X-Y"
                                  << "PIC 1000,-250";
}

void TstDriveCommands::diagonalLines() {
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    const DiagonalSigns signs = DiagonalOf(horizontal, vertical);
    QTEST(JogBothLine(signs.xMinus, signs.yMinus), "jog");
    // The amounts are fixed at 1000 for X and 250 for Y, so only the signs vary between rows.
    QTEST(PresetBothLine(signs.xMinus, 1000, signs.yMinus, 250), "preset");
}

void TstDriveCommands::runLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // A program register is written as two digits after the axis letters: 5 gives "XY05", 0 gives
    // "X00", and 63 stays "X63".
    QTest::newRow("home run") << HomeRunLine("XY") << "HOM XY";
    QTest::newRow("home stop") << HomeStopLine("Y") << "OGE Y";
    QTest::newRow("program run") << ProgramRunLine("XY", 5) << "PRG XY05";
    QTest::newRow("program run 63") << ProgramRunLine("X", 63) << "PRG X63";
    QTest::newRow("resume") << ProgramResumeLine("Y") << "PRS Y";
    QTest::newRow("step") << ProgramStepLine("X", 0) << "PST X00";
    QTest::newRow("pause") << ProgramPauseLine("XY") << "PSP XY";
    QTest::newRow("end") << ProgramEndLine("X") << "EDP X";
    QTest::newRow("reset") << ResetLine() << "RST";
    // ClearLine takes an axis index, while the other builders here take axis letters.
    QTest::newRow("clear Y") << ClearLine(Y) << "CLL Y";
}

void TstDriveCommands::runLines() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

QTEST_GUILESS_MAIN(TstDriveCommands)
#include "tst_drive_commands.moc"

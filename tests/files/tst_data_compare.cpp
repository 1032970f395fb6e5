// The comparison of a data file with the controller's data: exactly the
// settings and program rows that differ, named in words with both values as
// the editors show them; what the file does not hold and the axis the model
// lacks are never compared; a number written another way is no difference.

#include <QtTest>

#include "files/DataCompare.h"

using kx4::DataDifference;

namespace {

// Both axes get the default settings and the program keeps the rows a fresh image has, so two of
// these images start out equal and the "equal" row expects no lines.
kx4::DataFileImage defaultImage() {
    kx4::DataFileImage image;
    for (auto& axis : image.axes) axis = kx4::DefaultAxisFileSettings();
    return image;
}

// Marks every section of both axes and the program as held by the file, so nothing is left out of
// the comparison unless a row's change clears a flag.
kx4::DataFileSections everything() {
    kx4::DataFileSections sections;
    sections.axes = {kx4::AxisSections{true, true, true}, kx4::AxisSections{true, true, true}};
    sections.program = true;
    return sections;
}

// Fills the first cells of a row from the list and leaves the rest as a fresh row has them; the
// list must not be longer than the row.
kx4::ProgramFileRow row(const QStringList& cells) {
    kx4::ProgramFileRow r;
    for (int c = 0; c < cells.size(); ++c) r[size_t(c)] = cells[c];
    return r;
}

// A change applied to the file's image, the controller's, or the sections.
using Change = std::function<void(kx4::DataFileImage& file, kx4::DataFileImage& controller,
                                  kx4::DataFileSections& sections)>;

}  // namespace

// Registers Change so that it can be the type of a QTest data column.
Q_DECLARE_METATYPE(Change)

class TestDataCompare : public QObject {
    Q_OBJECT
private slots:
    void differences_data();
    void differences();
};

void TestDataCompare::differences_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("lines");

    const QString two = QStringLiteral("KX4S2AU");
    const QString one = QStringLiteral("KX4S1A");
    QTest::newRow("equal") << two << Change([](auto&, auto&, auto&) {}) << QStringList();
    QTest::newRow("speed multiplier") << two << Change([](auto& f, auto& c, auto&) {
        f.axes[0].param[0] = 25;
        c.axes[0].param[0] = 30;
    }) << QStringList{"X Speed Multiplier: file 25, controller 30"};
    QTest::newRow("user units of Y")
        << two << Change([](auto& f, auto&, auto&) { f.axes[1].param[13] = -12.5; })
        << QStringList{"Y Home Search Offset: file -12.5, controller 100"};
    // The change sets the home setting before the mode, yet the mode line comes first, so the
    // order comes from CompareImages and not from the change; stored choice indexes are shown as
    // their item texts.
    QTest::newRow("choices in words, mode before home")
        << two << Change([](auto& f, auto& c, auto&) {
               c.axes[0].home[12] = 4;
               f.axes[0].mode[0] = 1;
           })
        << QStringList{"X Limit Stop Mode: file Slow, controller Instant",
                       "X DCC Width(uSEC): file 10, controller 1000"};
    // The Y parameters differ but are marked as not held by the file, so only the X mode line is
    // reported.
    QTest::newRow("section the file lacks") << two << Change([](auto& f, auto&, auto& s) {
        f.axes[1].param[0] = 99;
        f.axes[0].mode[0] = 1;
        s.axes[1].param = false;
    }) << QStringList{"X Limit Stop Mode: file Slow, controller Instant"};
    // On KX4S1A both the Y settings and the Y half of a program row (cells 6 on) are skipped, so
    // neither change gives a line.
    QTest::newRow("Y on the 1-axis model") << one << Change([](auto& f, auto&, auto&) {
        f.axes[1].param[0] = 99;
        f.program[3] = row({"", "", "", "", "", "", "END"});
    }) << QStringList();
    // Each row is compared as an X half and a Y half: row 0 differs only in its Y half. All X rows
    // come before any Y row, and an empty half is shown as (free).
    QTest::newRow("program rows per axis") << two << Change([](auto& f, auto& c, auto&) {
        f.program[0] = row({"ABS", "1000", "1", "0", "0", "0", "INC", "-500", "2", "0", "0"});
        c.program[0] = row({"ABS", "1000", "1", "0", "0", "0", "INC", "-400", "2", "0", "0"});
        c.program[12] = row({"END"});
    })
                                           << QStringList{
                                                  "X program row 12: file (free), controller END",
                                                  "Y program row 0: file INC -500 2 0 0, "
                                                  "controller INC -400 2 0 0"};
    // 1000.0 and 1000 are the same number, so the row counts as equal.
    QTest::newRow("number written another way") << two << Change([](auto& f, auto& c, auto&) {
        f.program[5] = row({"ABS", "1000.0", "1", "0", "0"});
        c.program[5] = row({"ABS", "1000", "1", "0", "0"});
    }) << QStringList();
    QTest::newRow("file without programs") << two << Change([](auto& f, auto&, auto& s) {
        f.program[5] = row({"END"});
        s.program = false;
    }) << QStringList();
    // The file's 1500 and the controller's 1400 are shown with digit grouping, as 1,500 and 1,400.
    QTest::newRow("program row of the 1-axis model") << one << Change([](auto& f, auto& c, auto&) {
        f.program[63] = row({"TIM", "1500"});
        c.program[63] = row({"TIM", "1400"});
    }) << QStringList{"X program row 63: file TIM 1,500, controller TIM 1,400"};
}

// Both images start from the defaults and the row's change is applied; the text of each difference
// CompareImages returns must match the expected lines, in order.
void TestDataCompare::differences() {
    QFETCH(QString, model);
    QFETCH(Change, change);
    QFETCH(QStringList, lines);
    const kx4::ControllerState state(model);
    kx4::DataFileImage file = defaultImage();
    kx4::DataFileImage controller = defaultImage();
    kx4::DataFileSections sections = everything();
    change(file, controller, sections);

    QStringList got;
    for (const DataDifference& d : kx4::CompareImages(state, file, sections, controller))
        got << d.text();
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(TestDataCompare)
#include "tst_data_compare.moc"

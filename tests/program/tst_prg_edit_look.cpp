// The program editor of both models at its default size: every column
// heading and axis heading shows its whole text, each axis heading stands
// exactly over its columns, the window shows every column and the 1-axis
// editor is narrower. The same checks run again in a child process at 144
// dots per inch. With KX4_IMAGE_DIR set, the pictures are saved there
// (scripts/draw-screenshots).
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

#include "PrgEditRig.h"
#include "TestEnv.h"

using namespace kx4;

namespace {

// The left and right edge of a widget's rectangle in the editor's coordinates.
std::pair<int, int> span(const QWidget* widget, const QWidget* window, int left, int width) {
    const int x = widget->mapTo(window, QPoint(left, 0)).x();
    return {x, x + width};
}

}  // namespace

class TestPrgEditLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kx4test::isolateSettings(); }
    void defaultLook_data();
    void defaultLook();
    void oneAxisEditorIsNarrower();
    void higherDpi_data();
    void higherDpi();
};

void TestPrgEditLook::defaultLook_data() {
    QTest::addColumn<QString>("model");
    QTest::newRow("1-axis") << "KX4S1A";
    QTest::newRow("2-axis") << "KX4S2AU";
}

void TestPrgEditLook::defaultLook() {
    QFETCH(QString, model);
    PrgEditRig rig(model);
    FrmPrgEdit& w = rig.window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView* grid = w.MSFlexGrid1;
    QHeaderView* header = grid->horizontalHeader();
    // Headings of the selected columns are drawn bold.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int columns = grid->model()->columnCount();

    // Every heading whole, within its section and the header's height.
    for (int c = 0; c < columns; ++c) {
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(c) >= metrics.horizontalAdvance(text) + 4,
                 qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                .arg(text)
                                .arg(header->sectionSize(c))
                                .arg(metrics.horizontalAdvance(text))));
    }
    QVERIFY(header->height() >= metrics.height());
    QVERIFY(grid->verticalHeader()->defaultSectionSize() >= grid->fontMetrics().height());

    // Every column shows in the window at its default size.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    const int lastRight =
        header->sectionViewportPosition(columns - 1) + header->sectionSize(columns - 1);
    QVERIFY2(lastRight <= grid->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(lastRight).arg(grid->viewport()->width())));

    // Each axis heading over exactly its columns, its text whole.
    const bool two = model.startsWith(QLatin1String("KX4S2"));
    const auto columnsSpan = [&](int first, int last) {
        const int left = header->sectionViewportPosition(first);
        const int right = header->sectionViewportPosition(last) + header->sectionSize(last);
        return span(grid->viewport(), &w, left, right - left);
    };
    QCOMPARE(span(w.lblHead[X], &w, 0, w.lblHead[X]->width()), columnsSpan(1, two ? 6 : 5));
    if (two) QCOMPARE(span(w.lblHead[Y], &w, 0, w.lblHead[Y]->width()), columnsSpan(7, 11));
    for (QLabel* head : w.lblHead)
        if (head->isVisible())
            QVERIFY(head->contentsRect().width() >=
                    head->fontMetrics().horizontalAdvance(head->text()));

    const QString folder = qEnvironmentVariable("KX4_IMAGE_DIR");
    if (!folder.isEmpty() && qEnvironmentVariableIsEmpty("KX4_LOOK_CHILD")) {
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(QDir(folder).filePath(
            QStringLiteral("program-editor-%1.png").arg(two ? "2-axis" : "1-axis"))));
    }
}

void TestPrgEditLook::oneAxisEditorIsNarrower() {
    PrgEditRig two("KX4S2AU");
    PrgEditRig one("KX4S1A");
    const int twoWidth = two.window().width();
    QVERIFY(one.window().width() < twoWidth);
    // A model change sizes the window for the new model.
    two.host.dispatcher.setModelName("KX4S1A");
    two.window().ApplyModel("KX4S1A", false);
    QVERIFY2(two.window().width() < twoWidth,
             qPrintable(QStringLiteral("%1, 2-axis %2").arg(two.window().width()).arg(twoWidth)));
}

void TestPrgEditLook::higherDpi_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("font at 144 dpi") << QByteArray("QT_FONT_DPI") << QByteArray("144");
    QTest::newRow("device pixel ratio 1.5") << QByteArray("QT_SCALE_FACTOR") << QByteArray("1.5");
}

void TestPrgEditLook::higherDpi() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    if (!qEnvironmentVariableIsEmpty("KX4_LOOK_CHILD")) QSKIP("the child run itself");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
    env.insert(QStringLiteral("KX4_LOOK_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("defaultLook")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

QTEST_MAIN(TestPrgEditLook)
#include "tst_prg_edit_look.moc"

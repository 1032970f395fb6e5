#include "program/ui/ProgramGridSizing.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "program/ProgramRow.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

constexpr int kRowTwips = 224;
// Pixels above and below a line of text in a grid row, and beside a heading.
constexpr int kTextSpareHeight = 4;
constexpr int kHeadingSpare = 4;
constexpr int kVisibleGridRows = 23;  // the header and 22 registers
constexpr std::array<int, ProgramColumns::kCount> kColumnTwips = {400, 800, 1550, 550, 550, 550,
                                                                  900, 800, 1550, 550, 550, 550};
// The columns under each axis heading: X from its command to its Both (End P
// on the 1-axis model), Y from its command to its End P.
constexpr int kFirstXColumn = ProgramColumns::kFirstX;
constexpr int kFirstYColumn = ProgramColumns::kFirstY;

}  // namespace

void SizeProgramGrid(QTableView* grid, QHBoxLayout* heads, const std::array<QLabel*, 2>& lblHead,
                     bool oneAxis) {
    QWidget* window = grid->window();
    // The fonts the style gives, before they are measured.
    window->ensurePolished();
    QHeaderView* header = grid->horizontalHeader();
    // Headings of selected columns are drawn bold: measured so, with the
    // style's margins on both sides.
    QFont headingFont = header->font();
    headingFont.setBold(true);
    const QFontMetrics heading(headingFont);
    const int margins =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + kHeadingSpare;
    const auto headingWidth = [&](int column) {
        const QString text = grid->model()->headerData(column, Qt::Horizontal).toString();
        return qMax(header->sectionSizeHint(column), heading.horizontalAdvance(text) + margins);
    };
    // Rows and the header as designed, or taller where the font needs it
    // (a larger font, more dots per inch).
    const int rowHeight =
        qMax(TwipsToPixels(kRowTwips, window), grid->fontMetrics().height() + kTextSpareHeight);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    header->setFixedHeight(qMax(rowHeight, header->sizeHint().height()));
    const int columns = grid->model()->columnCount();
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        grid->setColumnWidth(c, qMax(TwipsToPixels(kColumnTwips[c], window), headingWidth(c)));
        width += grid->columnWidth(c);
    }
    const int frame = grid->frameWidth();
    grid->setFixedHeight(kVisibleGridRows * rowHeight + (header->height() - rowHeight) + 2 * frame);
    grid->setMinimumWidth(width + 2 * frame + grid->verticalScrollBar()->sizeHint().width());
    const auto spanOf = [&](int first, int end) {
        int span = 0;
        for (int c = first; c < end; ++c) span += grid->columnWidth(c);
        return span;
    };
    heads->setContentsMargins(frame + grid->columnWidth(0), 0, 0, 0);
    lblHead[X]->setFixedWidth(spanOf(kFirstXColumn, oneAxis ? columns : kFirstYColumn));
    lblHead[Y]->setFixedWidth(spanOf(kFirstYColumn, columns));
    lblHead[Y]->setVisible(!oneAxis);
}

}  // namespace kx4

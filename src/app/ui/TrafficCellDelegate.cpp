/*
 * Paints traffic cells from prepared QStaticText layouts, kept by text in a hash that is valid for
 * one font. laidOut builds or reuses a layout, and paint draws it. paint fills the selection
 * first, places the text left or right within a padded area, centres it vertically, and clips text
 * that is too wide.
 */
#include "app/ui/TrafficCellDelegate.h"

#include <QPainter>

namespace kx4 {

namespace {

// Three pixels kept clear on the left and on the right of each cell.
constexpr int kPadding = 3;

}  // namespace

const QStaticText& TrafficCellDelegate::laidOut(const QString& text, const QFont& font) const {
    // Layouts prepared for another font are wrong, so a font change empties the store. Reaching
    // kKeptTexts (4096) entries also empties it, rather than evicting one text.
    if (font != font_ || texts_.size() >= kKeptTexts) {
        texts_.clear();
        font_ = font;
    }
    auto kept = texts_.find(text);
    if (kept == texts_.end()) {
        QStaticText laid(text);
        // Plain text, so a line such as "<" is never read as markup.
        laid.setTextFormat(Qt::PlainText);
        // Laying out now with the font means drawing only reuses the layout.
        laid.prepare(QTransform(), font);
        kept = texts_.insert(text, laid);
    }
    // The reference lasts only until the next call, which may clear or grow the hash.
    return *kept;
}

void TrafficCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // The selection colour is painted even for empty cells, before the early return.
    if (selected) painter->fillRect(option.rect, option.palette.highlight());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return;
    const QStaticText& laid = laidOut(text, option.font);
    const QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    const QSizeF size = laid.size();
    const Qt::Alignment alignment =
        Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    // For example, rect x 0 width 100 gives an area from 3 to 96. A 40-pixel right-aligned text
    // starts at 96+1-40 = 57 and ends on pixel 96.
    const qreal x = alignment & Qt::AlignRight ? area.right() + 1 - size.width() : area.left();
    // Centred: an area 20 high with text 14 high puts the text 3 pixels below the top.
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    const bool overflows = size.width() > area.width();
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Too-wide text is clipped and drawn from the left even when right-aligned, so its start stays
    // visible.
    if (overflows) painter->setClipRect(area);
    painter->drawStaticText(QPointF(overflows ? area.left() : x, y), laid);
    painter->restore();
}

}  // namespace kx4

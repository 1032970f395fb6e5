#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace kx4 {

// Paints the cells of the traffic list as plain one-line text. The list
// repaints several times a second while lines arrive, and most of its texts
// repeat ("POS", "<", "115200"): each text is laid out once and kept, where
// the standard delegate lays every cell out again on every repaint.
class TrafficCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Texts kept at most; the store starts again when it is full.
    static constexpr int kKeptTexts = 4096;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont font_;
};

}  // namespace kx4

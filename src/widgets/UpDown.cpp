/*
 * Two auto-repeating arrow buttons that step an integer by the increment within [minimum,
 * maximum]. setRange and setValue clamp silently, while a click goes through step(), which clamps
 * and emits stepped only when the value actually moves.
 */
#include "widgets/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kx4 {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFixedSize(18, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = maximum;
    value_ = qBound(min_, value_, max_);
}

void UpDown::setValue(int value) {
    value_ = qBound(min_, value, max_);
}

void UpDown::step(int direction) {
    // Example: range 0..100, increment 5, value 98. Up gives qBound(0, 103, 100) = 100 and emits
    // 100. A second up computes 100 again, so nothing is emitted.
    const int next = qBound(min_, value_ + direction * increment_, max_);
    if (next == value_) return;
    value_ = next;
    emit stepped(value_);
}

}  // namespace kx4

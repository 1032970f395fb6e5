#pragma once

#include <QWidget>

class QToolButton;

namespace kx4 {

// An up-down control beside a text box: two arrow buttons that step a value
// within a range. The text box it serves shows the value.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setIncrement(int step) { increment_ = step; }
    int increment() const { return increment_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setValue(int value);
    int value() const { return value_; }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // The operator stepped the value (not emitted by setValue).
    void stepped(int value);

private:
    void step(int direction);

    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int value_ = 0;
};

}  // namespace kx4

#pragma once

#include <QLabel>

namespace kx4 {

// A lamp picture: the lit or dark image from image/ beside the executable,
// loaded when the lamp changes. A missing image leaves the old picture.
class Lamp : public QLabel {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return lit_; }
    // Pictures loaded so far (a missing file counts as not loaded).
    int loadCount() const { return loads_; }

    static QString imagePath(bool lit);

private:
    bool lit_ = false;
    int loads_ = 0;
};

}  // namespace kx4

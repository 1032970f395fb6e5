#pragma once

#include <QLabel>

namespace kx4 {

// A lamp picture: the lit or dark image of the program's image folder
// (imageFolder()), loaded when the lamp changes. A missing image leaves the
// old picture.
class Lamp : public QLabel {
    Q_OBJECT
public:
    // imageFolder: where OnLamp.ico and OffLamp.ico are; by default the
    // program's image folder.
    explicit Lamp(QWidget* parent = nullptr, const QString& imageFolder = {});

    void setLit(bool lit);
    bool isLit() const { return lit_; }
    // Pictures loaded so far (a missing file counts as not loaded).
    int loadCount() const { return loads_; }

    QString imagePath(bool lit) const;

private:
    QString folder_;
    bool lit_ = false;
    int loads_ = 0;
};

}  // namespace kx4

#pragma once

#include <QLabel>

namespace kx4 {

// The link label every window carries: "On Line" on red while the controller
// answers, "Off Line" on blue otherwise. It starts off line.
class OnLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OnLineLabel(QWidget* parent = nullptr);

    void setOnLine(bool on);
};

}  // namespace kx4

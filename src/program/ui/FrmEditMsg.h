#pragma once

#include <QWidget>

class QLabel;

namespace kx4 {

// frmEditMsg: the notice that a block edit is sending many rows, with the
// register being sent. Shown without blocking; its two top labels blink
// while the rows go out.
class FrmEditMsg : public QWidget {
    Q_OBJECT
public:
    explicit FrmEditMsg(QWidget* parent = nullptr);

    // The operation ("Cut") and the sending texts; the register emptied.
    void start(const QString& operation);
    void setRegister(int reg);
    // One row sent: the top labels show for four rows and hide for two.
    void BlinkEditNotice();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblReg = nullptr;

private:
    int blinkCount_ = 0;
};

}  // namespace kx4

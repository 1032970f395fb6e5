#pragma once

#include <QWidget>
#include <array>

#include "widgets/OnLineLabel.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx4 {

class Lamp;

// The input/output monitor: lamps for the inputs of the CN3 parallel
// connector and of the two axis connectors, and for the six outputs. A double
// click on an output's lamp or label asks to switch it. Closing it with the
// close box only hides it, so the lamps keep their state.
class FrmIO : public QWidget {
    Q_OBJECT
public:
    explicit FrmIO(QWidget* parent = nullptr);

    // Indexed by bit of the status words; bits without a lamp stay null.
    std::array<Lamp*, 16> pctCN3Input{};
    std::array<QLabel*, 16> lblInputCN3{};
    QLabel* lblInputCN3Y;  // the CN3 "Y" input's label (bit 3)
    std::array<Lamp*, 8> pctXInput{};
    std::array<QLabel*, 8> lblInputX{};
    std::array<Lamp*, 8> pctYInput{};
    std::array<QLabel*, 8> lblInputY{};
    // X Out0, X Drive, X Error, Y Out0, Y Drive, Y Error.
    std::array<Lamp*, 6> pctOutput{};
    std::array<QLabel*, 6> lblOutput{};
    QPushButton* cmdClose;
    OnLineLabel* lblOnLine;

    // The model's part of the window set-up: title and the Y inputs and outputs.
    void applyModel(const QString& titleModel, bool yEnabled);

signals:
    void outputDoubleClicked(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildCn3Group();
    QGroupBox* buildAxisGroup(const QString& title, std::array<Lamp*, 8>& lamps,
                              std::array<QLabel*, 8>& labels, const char* lampName,
                              const char* labelName, int outputIndex);
    QWidget* lampWithLabel(Lamp*& lamp, QLabel*& label, const QString& caption,
                           const QString& lampName, const QString& labelName, QWidget* parent);
    void addOutput(int index, const QString& caption, QWidget* parent, class QGridLayout* grid,
                   int row, int column);
};

}  // namespace kx4

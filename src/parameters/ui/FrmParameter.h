#pragma once

#include <QWidget>
#include <array>

#include "parameters/ParamMap.h"
#include "parameters/ParameterStore.h"
#include "widgets/OnLineLabel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kx4 {

class ParameterUndo;

class Host;
class ParameterTransfer;

// frmParameter: the parameter, mode and home-search settings of both axes side
// by side, as the parameter store holds them. An accepted change goes into
// the store and is written to the controller at once while connected,
// otherwise the axis is marked changed. Closing hides it.
class FrmParameter : public QWidget {
    Q_OBJECT
public:
    FrmParameter(Host& host, ParameterStore& store, ParameterTransfer& writes,
                 QWidget* parent = nullptr);

    ParameterStore& store() { return store_; }
    ParameterUndo& undo() { return *undo_; }
    ParameterTransfer& transfer() { return writes_; }

    // The 1-axis model keeps the Y column visible but disabled.
    void setYAxisEnabled(bool enabled);

    void ShowParamRange(int axis, int row);
    // Accepts and normalises the box text, or restores the last accepted value
    // and tells the operator why.
    bool ValidateParamText(int axis, int row, QLineEdit* box);
    void ApplyParamEdit(int axis, int row);

    QTabWidget* SSTab1 = nullptr;
    QLabel* lblModeX = nullptr;
    QLabel* lblModeY = nullptr;
    std::array<QLabel*, 27> lblHead{};  // mode rows: 0-8, 12 and 26
    std::array<QComboBox*, kModeCount> cmbModeXaxis{};
    std::array<QComboBox*, kModeCount> cmbModeYaxis{};
    QLabel* lblParaX = nullptr;
    QLabel* lblParaY = nullptr;
    std::array<QLabel*, kParamCount + 1> lblParaHead{};  // 19 is the empty corner
    std::array<QLineEdit*, kParamCount> txtParaXaxis{};
    std::array<QLineEdit*, kParamCount> txtParaYaxis{};
    QGroupBox* Frame1 = nullptr;
    QLabel* lblRang = nullptr;
    QLabel* lblHomeX = nullptr;
    QLabel* lblHomeY = nullptr;
    std::array<QLabel*, kHomeCount> lblHomeHead{};
    std::array<QComboBox*, kHomeCount> cmbHomeXaxis{};
    std::array<QComboBox*, kHomeCount> cmbHomeYaxis{};
    QPushButton* cmdClose = nullptr;
    OnLineLabel* lblOnLine = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildModeTab();
    QWidget* buildParameterTab();
    QWidget* buildHomeTab();
    QComboBox* makeChoiceBox(const ChoiceSpec& spec, const QString& name, int axis);
    void showSetting(int axis, ParameterStore::Setting setting, int index);
    void showStore();
    void showOnLine(bool on);

    QLineEdit* paraBox(int axis, int row) const;
    QComboBox* modeBox(int axis, int index) const;
    QComboBox* homeBox(int axis, int index) const;
    // The axis and row of a parameter box; false for any other object.
    bool locateBox(const QObject* object, int* axis, int* row) const;

    void onParamChanged(int axis, int row);
    void onParamEnter(int axis, int row);
    void onParamLeave(int axis, int row);
    bool onArrowKey(int axis, int row, int key);
    void onChoiceClicked(int axis, const ChoiceSpec& spec);
    bool rejectEntry(int axis, int row, QLineEdit* box, int message);
    QString acceptedText(int axis, int row) const;
    void setBoxText(QLineEdit* box, const QString& text);

    Host& host_;
    ParameterStore& store_;
    ParameterUndo* undo_ = nullptr;
    ParameterTransfer& writes_;
    std::array<bool, kParamCount> paramEdited_{};
    // Per axis: whether message 153 was asked for the numerator and the denominator.
    std::array<std::array<bool, 2>, 2> scaleWarned_{};
    // Set while the window shows the store: showing is not editing.
    bool showing_ = false;
    // The box a mouse click has just given the focus, until that click's press.
    const QObject* clickFocused_ = nullptr;
    bool placed_ = false;
};

}  // namespace kx4

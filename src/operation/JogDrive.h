#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "operation/DriveValues.h"
#include "operation/JoyDirections.h"
#include "operation/PanelModel.h"

namespace kx4 {

class Host;
class PanelEnabling;

// Jog and drive of the main window's axis rows: the jog buttons in Scan,
// Continuous and Preset mode, the stop buttons, the speed select and the
// Speed5 value sent while an axis moves. The joystick window drives through
// the same routines. The jog mode, the speed and the values come from the
// panel model.
//
// A Scan jog moves while its button is held. Its start sequence waits between
// lines, so the release can arrive before the jog line is out; the release
// then only notes itself (the model's Scan release) and the start sequence stops
// the axis as its last step. Only one Scan start sequence runs at a time.
//
// A press on an axis whose start sequence is still under way (the second
// click of a double click, in any mode) is ignored: its busy check would ask
// the controller before the first move line is out, hear "idle" and send the
// move again.
class JogDrive : public QObject {
    Q_OBJECT
public:
    using JogMode = PanelModel::JogMode;
    static constexpr JogMode Scan = PanelModel::Scan;
    static constexpr JogMode Continuous = PanelModel::Continuous;
    static constexpr JogMode Preset = PanelModel::Preset;

    JogDrive(Host& host, PanelModel& model, PanelEnabling& enabling, QObject* parent = nullptr);

    void DriveStart(int index);
    void DriveEnd(int index);
    // Both axes at once, from the joystick's diagonal buttons.
    void DriveStartBoth(const DiagonalSigns& signs);
    // Sends the stop line of "X", "Y" or "XY" inside the command bracket.
    void SendStop(const QString& axes);
    void SpeedSelectClick(int index);
    void JogModeClick(int index);
    void SendSpeed5IfDriving(int axis);

    JogMode jogMode() const;
    int selectedSpeed() const;

private:
    struct Value {
        ValueCheck check = ValueCheck::Ok;
        qint64 number = 0;
    };
    Value speedValue(int axis, int speedIndex) const;
    Value presetValue(int axis) const;
    // False, after showing the code, when a value of the drive is unusable.
    bool acceptValues(std::initializer_list<Value> values);
    bool beginScan(bool scan);
    bool startUnderWay(std::initializer_list<int> axes) const;
    void markStarting(std::initializer_list<int> axes, bool on);

    Host& host_;
    PanelModel& model_;
    PanelEnabling& enabling_;
    // Jog buttons whose press started a Scan jog: their release stops the
    // axis even if the jog mode was switched while they were held.
    std::array<bool, 4> scanHeld_{};
    // Per axis: a start sequence is between its press and its last line.
    std::array<bool, 2> starting_{};
};

}  // namespace kx4

#pragma once

#include <QObject>
#include <array>

#include "link/ControllerState.h"
#include "parameters/ParamSettings.h"
#include "parameters/ParamUpload.h"

namespace kx4 {

// The host's copy of the mode, home-search and parameter settings of both
// axes, with the axes' changed marks (changes the controller has not got)
// and whether the host's copy of each packed choice register is known to
// match the controller's. It starts at the factory settings. The parameter
// window shows and edits it; transfers and data files read and fill it.
class ParameterStore : public QObject, public ParamSettings {
    Q_OBJECT
public:
    enum class Setting { Mode, Home, Param };

    explicit ParameterStore(QObject* parent = nullptr);

    int modeItem(int axis, int index) const override { return choices_[axis].mode[index]; }
    int homeItem(int axis, int index) const override { return choices_[axis].home[index]; }
    // The accepted text of a parameter as the editor shows it.
    QString paramText(int axis, int box) const override { return texts_[axis][box]; }
    const ParamValues& paramValues() const override { return values_; }
    void setModeItem(int axis, int index, int item) override;
    void setHomeItem(int axis, int index, int item) override;
    void setParamText(int axis, int box, const QString& text) override;
    void setParamValue(int axis, int number, double value) override;

    // Changes of the axis that the controller has not got: the exit prompt asks.
    bool paramsChanged(int axis) const override { return changed_[axis]; }
    void setChanged(int axis, bool changed);
    void setChanged(AxisFlags axes);
    AxisFlags changedAxes() const { return changed_; }

    // Whether the host's copy of the packed register is known to match the
    // controller's: set by an upload, a download or a checked write of it;
    // false for a register that is not packed.
    bool packedRegisterKnown(int axis, int reg16) const;
    void setPackedRegisterKnown(int axis, int reg16, bool known);
    AxisFlags packedRegisterKnown(int reg16) const {
        return {packedRegisterKnown(X, reg16), packedRegisterKnown(Y, reg16)};
    }
    void setPackedRegistersKnown();
    // A controller was just found: it may hold anything.
    void forgetPackedRegisters();

    // An upload of the axis becomes the host's copy, which then matches the
    // controller: the axis is no longer changed.
    void takeUpload(int axis, const ParamRegisterTable& table);
    // A data file has been read into the host's copy, which no longer holds
    // what the controller holds.
    void takeFile();

signals:
    // One setting of the axis changed (index: the choice or the parameter box).
    void settingChanged(int axis, ParameterStore::Setting setting, int index);
    void changedMarkChanged(int axis, bool changed);
    // An upload or a data file replaced settings: edits made before it are
    // not this data's history.
    void replaced();

private:
    std::array<ParamChoices, 2> choices_{};
    std::array<std::array<QString, kParamCount>, 2> texts_{};
    ParamValues values_ = defaultParamValues();
    AxisFlags changed_{};
    AxisFlags modeKnown_{};
    AxisFlags homeKnown_{};
};

}  // namespace kx4

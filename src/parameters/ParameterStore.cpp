/*
 * Keeps the host's settings of both axes: choices, parameter texts and values, the changed mark of
 * each axis, and whether each packed register's contents are known. The setters signal only on a
 * real change. An upload or a file load replaces the contents and announces it with replaced.
 */
#include "parameters/ParameterStore.h"

#include "link/Units.h"

namespace kx4 {

ParameterStore::ParameterStore(QObject* parent) : QObject(parent) {
    // Choices start at each spec's default item and texts at the formatted default value.
    for (const int axis : {int(X), int(Y)}) {
        for (int i = 0; i < kModeCount; ++i) choices_[axis].mode[i] = ModeTable()[i].defaultItem;
        for (int i = 0; i < kHomeCount; ++i) choices_[axis].home[i] = HomeTable()[i].defaultItem;
        for (const ParamSpec& spec : ParamTable())
            texts_[axis][spec.box] = FormatNumber(double(kParamDefaults[spec.number]), 0);
    }
}

void ParameterStore::setModeItem(int axis, int index, int item) {
    // Setting the same item again emits nothing; this applies to the texts and the changed mark
    // too.
    if (choices_[axis].mode[index] == item) return;
    choices_[axis].mode[index] = item;
    emit settingChanged(axis, Setting::Mode, index);
}

void ParameterStore::setHomeItem(int axis, int index, int item) {
    if (choices_[axis].home[index] == item) return;
    choices_[axis].home[index] = item;
    emit settingChanged(axis, Setting::Home, index);
}

void ParameterStore::setParamText(int axis, int box, const QString& text) {
    if (texts_[axis][box] == text) return;
    texts_[axis][box] = text;
    emit settingChanged(axis, Setting::Param, box);
}

// Values are stored without any signal, unlike texts.
void ParameterStore::setParamValue(int axis, int number, double value) {
    values_[axis][number] = value;
}

void ParameterStore::setChanged(int axis, bool changed) {
    if (changed_[axis] == changed) return;
    changed_[axis] = changed;
    emit changedMarkChanged(axis, changed);
}

void ParameterStore::setChanged(AxisFlags axes) {
    // Each axis takes its own flag from axes.
    for (const int axis : {int(X), int(Y)}) setChanged(axis, axes[axis]);
}

// Any register other than the two packed ones is never known.
bool ParameterStore::packedRegisterKnown(int axis, int reg16) const {
    if (reg16 == kModeRegister) return modeKnown_[axis];
    if (reg16 == kHomeRegister) return homeKnown_[axis];
    return false;
}

void ParameterStore::setPackedRegisterKnown(int axis, int reg16, bool known) {
    if (reg16 == kModeRegister) modeKnown_[axis] = known;
    if (reg16 == kHomeRegister) homeKnown_[axis] = known;
}

void ParameterStore::setPackedRegistersKnown() {
    modeKnown_ = {true, true};
    homeKnown_ = {true, true};
}

void ParameterStore::forgetPackedRegisters() {
    modeKnown_ = {false, false};
    homeKnown_ = {false, false};
}

void ParameterStore::takeUpload(int axis, const ParamRegisterTable& table) {
    // A packed register counts as known only if its text parsed in this upload.
    const UploadedChoices read = FillParamSettings(*this, axis, table);
    modeKnown_[axis] = read.mode;
    homeKnown_[axis] = read.home;
    // The changed mark is cleared only after the upload's setters have run, and replaced follows
    // all of their signals.
    setChanged(axis, false);
    emit replaced();
}

// After a file load both axes' packed registers count as unknown. The settings themselves are not
// touched here.
void ParameterStore::takeFile() {
    forgetPackedRegisters();
    emit replaced();
}

}  // namespace kx4

/*
 * Loads and saves the operator's panel settings in the host settings store, under a section named
 * after the model key of the model last loaded. LoadPreferences picks the key from the present
 * model name, reads each value with a default for a missing or unusable entry, puts it on its
 * control and calls the same JogDrive or DriveValueBoxes handler a click would. SavePreferences
 * writes the controls back under the same key and syncs. SaveGetRegistryMainData runs the save
 * before the load, so the values of the previous model go to its own section before loadedModel_
 * changes.
 */
#include "operation/ui/PanelPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "link/Host.h"
#include "link/ModelRule.h"
#include "operation/JogDrive.h"
#include "operation/ui/DriveValueBoxes.h"
#include "operation/ui/FrmMain.h"

namespace kx4 {

namespace {

// Keys in the order they are written.
const QString kJogMode = QStringLiteral("JogMode");
const QString kSpeedSelect = QStringLiteral("SpeedSelect");
// Per-axis keys, indexed by axis.
const QString kPresetValue[2] = {QStringLiteral("PresetValueX"), QStringLiteral("PresetValueY")};
const QString kSpeed5[2] = {QStringLiteral("Speed5X"), QStringLiteral("Speed5Y")};
const QString kSpeed5Rate[2] = {QStringLiteral("Speed5RateX"), QStringLiteral("Speed5RateY")};
const QString kHomeSearch[2] = {QStringLiteral("HomeSearchX"), QStringLiteral("HomeSearchY")};
const QString kProgram[2] = {QStringLiteral("ProgramX"), QStringLiteral("ProgramY")};
const QString kRegNo = QStringLiteral("RegNO.");

// Defaults of a model that has nothing stored yet.
constexpr int kDefaultJogMode = 2;
constexpr int kDefaultSpeedSelect = 4;
const QString kDefaultPreset = QStringLiteral("1,000");
const QString kDefaultSpeed5 = QStringLiteral("100");
constexpr int kDefaultRate = 0;
const QString kDefaultRegNo = QStringLiteral("0");

// Section prefix for a one-axis model; any other model name uses the two-axis key.
const QString kOneAxisKey = kOneAxisModelCode;
const QString kTwoAxisKey = kTwoAxisModelCode;

// Tick states are stored as "1" or "0", which readIndex reads back with a count of 2.
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

PanelPreferences::PanelPreferences(Host& host, FrmMain& frmMain, JogDrive& jog,
                                   DriveValueBoxes& boxes, QObject* parent)
    : QObject(parent), host_(host), main_(frmMain), jog_(jog), boxes_(boxes) {}

QString PanelPreferences::modelKey(const QString& modelName) {
    return IsOneAxisModel(modelName) ? kOneAxisKey : kTwoAxisKey;
}

// Depends on loadedModel_: a key K gives "K\MainData", so the section changes only when
// LoadPreferences sets a new key.
QString PanelPreferences::section() const {
    return loadedModel_ + QStringLiteral("\\MainData");
}

// Example: a stored " 3 " with count 5 gives 3; "7", "-1" or text that does not parse as a short
// integer gives defaultValue.
int PanelPreferences::readIndex(const QString& key, int defaultValue, int count) const {
    bool ok = false;
    const int value = host_.settings.value(section(), key).trimmed().toShort(&ok);
    // A hand-edited value outside the list would select no control at all.
    return ok && value >= 0 && value < count ? value : defaultValue;
}

// Only a missing key falls back to the default; a stored empty text comes back empty.
QString PanelPreferences::readText(const QString& key, const QString& defaultValue) const {
    if (!host_.settings.contains(section(), key)) return defaultValue;
    return host_.settings.value(section(), key);
}

// The order matters: the save uses the key of the previous load, and the load then replaces it.
void PanelPreferences::SaveGetRegistryMainData() {
    SavePreferences();
    LoadPreferences();
}

void PanelPreferences::LoadPreferences() {
    // Set first, since every read below goes through section().
    loadedModel_ = modelKey(host_.state.ModelName());

    const int jogMode = readIndex(kJogMode, kDefaultJogMode, int(main_.optJog.size()));
    main_.optJog[jogMode]->setChecked(true);
    // The handler is called directly because setChecked on an already checked button emits no
    // toggle, so the mode's handling would otherwise not run.
    jog_.JogModeClick(jogMode);
    const int speed = readIndex(kSpeedSelect, kDefaultSpeedSelect, int(main_.optSpeed.size()));
    main_.optSpeed[speed]->setChecked(true);
    jog_.SpeedSelectClick(speed);

    for (int a : {X, Y}) main_.txtPulse[a]->setText(readText(kPresetValue[a], kDefaultPreset));
    for (int a : {X, Y}) main_.txtSpeed5[a]->setText(readText(kSpeed5[a], kDefaultSpeed5));
    for (int a : {X, Y}) {
        main_.cmbSpeedR[a]->setCurrentIndex(
            readIndex(kSpeed5Rate[a], kDefaultRate, main_.cmbSpeedR[a]->count()));
        // Runs the rate handling for the index just set, as the operator's choice in the combo box
        // would.
        boxes_.SpeedRateClick(a);
    }

    // A one-axis model ignores the stored ticks and always ticks X only.
    if (loadedModel_ == kOneAxisKey) {
        main_.chkHome[X]->setChecked(true);
        main_.chkProgram[X]->setChecked(true);
        main_.chkHome[Y]->setChecked(false);
        main_.chkProgram[Y]->setChecked(false);
    } else {
        for (int a : {X, Y}) {
            // A count of 2 limits the value to 0 or 1; a missing or unusable entry leaves the axis
            // ticked.
            main_.chkHome[a]->setChecked(readIndex(kHomeSearch[a], 1, 2) != 0);
            main_.chkProgram[a]->setChecked(readIndex(kProgram[a], 1, 2) != 0);
        }
    }

    main_.txtReg->setText(readText(kRegNo, kDefaultRegNo));
}

void PanelPreferences::SavePreferences() {
    // Nothing was loaded while no model was known: there is no section to write.
    if (loadedModel_.isEmpty()) return;
    AppSettings& settings = host_.settings;
    const QString sec = section();
    // Jog mode and speed are written from JogDrive's state rather than from the radio buttons.
    settings.setValue(sec, kJogMode, QString::number(jog_.jogMode()));
    settings.setValue(sec, kSpeedSelect, QString::number(jog_.selectedSpeed()));
    for (int a : {X, Y}) settings.setValue(sec, kPresetValue[a], main_.txtPulse[a]->text());
    for (int a : {X, Y}) settings.setValue(sec, kSpeed5[a], main_.txtSpeed5[a]->text());
    for (int a : {X, Y})
        settings.setValue(sec, kSpeed5Rate[a], QString::number(main_.cmbSpeedR[a]->currentIndex()));
    // The ticks are written for both axes, even the fixed ones of a one-axis model.
    settings.setValue(sec, kHomeSearch[X], flag(main_.chkHome[X]->isChecked()));
    settings.setValue(sec, kProgram[X], flag(main_.chkProgram[X]->isChecked()));
    settings.setValue(sec, kHomeSearch[Y], flag(main_.chkHome[Y]->isChecked()));
    settings.setValue(sec, kProgram[Y], flag(main_.chkProgram[Y]->isChecked()));
    settings.setValue(sec, kRegNo, main_.txtReg->text());
    settings.sync();
}

}  // namespace kx4

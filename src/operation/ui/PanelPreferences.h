#pragma once

#include <QObject>
#include <QString>

namespace kx4 {

class DriveValueBoxes;
class FrmMain;
class Host;
class JogDrive;

// The panel settings an operator chooses (jog mode, speed select, preset and
// Speed5 values and steps, the ticked axes, the register number), kept per
// controller model in the section "<model key>\MainData". Putting a stored
// value on a control runs that control's own handling, as the operator's
// change would.
class PanelPreferences : public QObject {
    Q_OBJECT
public:
    PanelPreferences(Host& host, FrmMain& frmMain, JogDrive& jog, DriveValueBoxes& boxes,
                     QObject* parent = nullptr);

    // At every model set-up: the settings of the model loaded before are
    // saved first, then those of the present model are loaded.
    void SaveGetRegistryMainData();
    void LoadPreferences();
    void SavePreferences();

    // "KX4S1" or "KX4S2" for a model name.
    static QString modelKey(const QString& modelName);
    // The model key of the preferences last loaded; empty before the first load.
    const QString& loadedModel() const { return loadedModel_; }

private:
    QString section() const;
    int readIndex(const QString& key, int defaultValue, int count) const;
    QString readText(const QString& key, const QString& defaultValue) const;

    Host& host_;
    FrmMain& main_;
    JogDrive& jog_;
    DriveValueBoxes& boxes_;
    QString loadedModel_;
};

}  // namespace kx4

#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace kx4 {

// The operation panel's state: the operator's choices (jog mode, speed
// select, preset and Speed5 values, the axes ticked for home searches and
// programs, the program register), the home and program status of each axis
// and the activity flags of the panel. Jog, home, program run and teach read
// it; the main window shows it and writes the operator's choices into it.
class PanelModel : public QObject {
    Q_OBJECT
public:
    enum JogMode { Scan = 0, Continuous = 1, Preset = 2 };
    static constexpr int kJogModeCount = 3;
    // Speed 1 to 4 are drive-speed parameters; Speed 5 is the operator's value.
    static constexpr int kSpeedCount = 5;
    static constexpr int kSpeed5 = 4;

    // The status texts of the home and program groups.
    static const QString kRun;
    static const QString kStep;
    static const QString kPause;

    explicit PanelModel(QObject* parent = nullptr);

    JogMode jogMode() const { return jogMode_; }
    void setJogMode(JogMode mode);
    int speedSelect() const { return speedSelect_; }
    void setSpeedSelect(int index);

    QString presetText(int axis) const { return presetText_[axis]; }
    void setPresetText(int axis, const QString& text);
    QString speed5Text(int axis) const { return speed5Text_[axis]; }
    void setSpeed5Text(int axis, const QString& text);

    bool homeTicked(int axis) const { return homeTicked_[axis]; }
    void setHomeTicked(int axis, bool ticked);
    bool programTicked(int axis) const { return programTicked_[axis]; }
    void setProgramTicked(int axis, bool ticked);
    QString registerText() const { return registerText_; }
    void setRegisterText(const QString& text);

    // "" or "Run".
    QString homeStatus(int axis) const { return homeStatus_[axis]; }
    void setHomeStatus(int axis, const QString& status);
    // "", "Run", "Step" or "Pause".
    QString programStatus(int axis) const { return programStatus_[axis]; }
    void setProgramStatus(int axis, const QString& status);

    // A jog or drive of the axis passed its busy check and has not reported idle.
    bool driveRunning(int axis) const { return driveRunning_[axis]; }
    void setDriveRunning(int axis, bool on) { driveRunning_[axis] = on; }
    bool anyDriveRunning() const { return driveRunning_[0] || driveRunning_[1]; }
    // A home search of the axis started from the panel.
    bool homeRunning(int axis) const { return homeRunning_[axis]; }
    void setHomeRunning(int axis, bool on) { homeRunning_[axis] = on; }
    bool anyHomeRunning() const { return homeRunning_[0] || homeRunning_[1]; }
    // A program Run or Step of the axis started from the panel.
    bool programRunning(int axis) const { return programRunning_[axis]; }
    void setProgramRunning(int axis, bool on) { programRunning_[axis] = on; }
    bool anyProgramRunning() const { return programRunning_[0] || programRunning_[1]; }

    // The Scan handshake: a press started a start sequence that has not sent
    // its last line, and the release that came meanwhile.
    bool scanPressed() const { return scanPressed_; }
    bool scanReleasePending() const { return scanReleasePending_; }
    bool scanStartDone() const { return scanStartDone_; }
    void beginScanStart();
    void noteScanRelease() { scanReleasePending_ = true; }
    void markScanStartDone() { scanStartDone_ = true; }
    void endScanStart();

signals:
    void choicesChanged();
    void homeStatusChanged(int axis, const QString& status);
    void programStatusChanged(int axis, const QString& status);

private:
    JogMode jogMode_ = Preset;
    int speedSelect_ = kSpeed5;
    std::array<QString, 2> presetText_;
    std::array<QString, 2> speed5Text_;
    std::array<bool, 2> homeTicked_{true, true};
    std::array<bool, 2> programTicked_{true, true};
    QString registerText_ = QStringLiteral("0");
    std::array<QString, 2> homeStatus_;
    std::array<QString, 2> programStatus_;
    std::array<bool, 2> driveRunning_{};
    std::array<bool, 2> homeRunning_{};
    std::array<bool, 2> programRunning_{};
    bool scanPressed_ = false;
    bool scanReleasePending_ = false;
    bool scanStartDone_ = true;
};

}  // namespace kx4

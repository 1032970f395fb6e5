#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace kx4 {

// The lamps the status replies drive: run and error lamps of the main window,
// the input, output and CN3 lamps of the input/output monitor.
enum class LampGroup { Run, Error, XInput, YInput, Output, Cn3Input };

// What the replies show besides the link label and the error labels:
// positions, speeds, executing registers and lamps. The windows follow its
// signals; the logic can be tested against the last values kept here.
// Positions are signalled with every reply, since each is a sample of the
// trend; the other signals come only when what is shown changes. A label is
// not set again to its own text, and a lamp's picture is loaded only when the
// lamp changes.
class StatusDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setPosition(int axis, const QString& text);
    void setSpeed(int axis, const QString& text);
    void setExecutingRegister(int axis, const QString& text);
    void showLamp(LampGroup group, int index, bool lit);

    QString position(int axis) const { return position_[axis]; }
    QString speed(int axis) const { return speed_[axis]; }
    QString executingRegister(int axis) const { return register_[axis]; }

signals:
    void positionChanged(int axis, const QString& text);
    void speedChanged(int axis, const QString& text);
    void executingRegisterChanged(int axis, const QString& text);
    void lampChanged(kx4::LampGroup group, int index, bool lit);

private:
    std::array<QString, 2> position_{QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 2> speed_{QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 2> register_;
};

}  // namespace kx4
